/*
 * Calls SandboxOnboarding directly through answer(), with no network. Each test builds
 * LocalHttpServer requests, parses the answers as JSON and checks status, codes and data. init
 * gives each test a fresh sandbox whose log lines collect in lines_. signIn registers, confirms
 * with OTP "123456", keeps the confirmation answer in confirmed_ and returns the token. Most tests
 * therefore sign in first and pass that token to the private calls; a call made without a token
 * goes out with no authorization header.
 */
#include <QTest>
#include <nlohmann/json.hpp>

#include "sandbox_onboarding.h"
#include "support/service_paths.h"

using Json = nlohmann::json;
using namespace service_paths;

namespace {

// One answer: its HTTP status and its body parsed as JSON.
struct Answer {
    int status = 0;
    Json body;

    QString text(const Json::json_pointer& at) const {
        // Returns an empty string both when the pointer is missing and when the value is not a
        // string, so tests compare with QString() to mean "absent".
        return body.contains(at) && body.at(at).is_string()
                   ? QString::fromStdString(body.at(at).get<std::string>())
                   : QString();
    }
};

}  // namespace

// The sandbox's answers, called as the server calls them: what it keeps of each registration,
// what it refuses, and the data the pages need.
class SandboxOnboardingTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        lines_.clear();
        // An empty first argument sets no resume step, unlike the "4-1" sandbox below; the second
        // argument collects every log line into lines_.
        sandbox_ = std::make_unique<SandboxOnboarding>(
            QString(), [this](const QString& line) { lines_ << line; });
    }

    // Each row lists calls made after a first sign-in and the lastStep that a second sign-in
    // reports. "video" calls back then liveness without front and still expects "3-3", so the step
    // follows the calls made and does not require the full sequence.
    void registeringAgainResumesWhereTheRegistrationStopped_data() {
        QTest::addColumn<QStringList>("calls");
        QTest::addColumn<QString>("lastStep");
        QTest::newRow("new") << QStringList() << "1";
        QTest::newRow("number chosen") << QStringList{kSelect} << "2-1";
        QTest::newRow("front") << QStringList{kFront} << "3-1";
        QTest::newRow("back") << QStringList{kFront, kBack} << "3-2";
        QTest::newRow("video") << QStringList{kBack, kLiveness} << "3-3";
        QTest::newRow("4.1") << QStringList{kFourPointOne} << "4-1";
        QTest::newRow("4.2") << QStringList{kFourPointOne, kFourPointTwo} << "4-2";
    }

    void registeringAgainResumesWhereTheRegistrationStopped() {
        QFETCH(QStringList, calls);
        QFETCH(QString, lastStep);
        const QString token = signIn();
        for (const QString& call : calls) {
            // The same body with account number "868" goes to every call in the row; every call
            // must answer 200.
            QCOMPARE(call_("POST", call, R"({"accountNumber":"868"})", token).status, 200);
        }
        const QString again = signIn();
        // Each sign-in hands out a new token.
        QVERIFY(again != token);
        // confirmed_ now holds the second confirmation, which carries the resume step.
        QCOMPARE(confirmed_.text("/data/lastStep"_json_pointer), lastStep);
        // The token of the earlier sign-in no longer opens the private calls.
        QCOMPARE(call_("GET", kLeadInfo, {}, token).status, 401);
        QCOMPARE(call_("GET", kLeadInfo, {}, again).status, 200);
    }

    void anOpenedAccountIsNotOpenedAgain() {
        const QString token = signIn();
        // Confirming the signing OTP with a signed-in token opens the account and answers its
        // number.
        QCOMPARE(call_("POST", kConfirmFour, R"({"sessionToConfirmed":"x","otp":"123456"})", token)
                     .text("/data/accountNumber"_json_pointer),
                 QStringLiteral("1023012345"));
        // Once the account is open, registering again yields a confirmation with no jwt, so signIn
        // returns an empty string.
        QVERIFY(signIn().isEmpty());
        QCOMPARE(confirmed_.text("/code"_json_pointer), QStringLiteral("LEAD-04"));
    }

    void resumeStepAnswersEveryConfirmation() {
        // Replaces the sandbox from init with one that resumes at "4-1" and has no line logger; a
        // first registration then reports "4-1" without any call made.
        sandbox_ = std::make_unique<SandboxOnboarding>(QStringLiteral("4-1"));
        signIn();
        QCOMPARE(confirmed_.text("/data/lastStep"_json_pointer), QStringLiteral("4-1"));
    }

    // Each row names a refusal and the status and code it must produce; every refusal must also
    // report status "FAIL" with a non-empty message.
    void refusals_data() {
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("code");
        QTest::newRow("wrong OTP") << "wrong otp" << 200 << "LEAD-06";
        QTest::newRow("unknown session") << "unknown session" << 200 << "LEAD-03";
        QTest::newRow("no token") << "no token" << 401 << "UNAUTHORIZED";
        QTest::newRow("wrong signing OTP") << "wrong signing otp" << 200 << "LEAD-06";
        QTest::newRow("unknown path") << "unknown path" << 404 << "NOT_FOUND";
    }

    void refusals() {
        QFETCH(QString, refusal);
        QFETCH(int, status);
        QFETCH(QString, code);
        const Answer registered =
            call_("POST", kRegister, R"({"phone":"0912345678","pid":"001090012345"})");
        const QString session = registered.text("/data/sessionToConfirmed"_json_pointer);
        Answer answer;
        if (refusal == "wrong otp" || refusal == "unknown session") {
            // "wrong otp" sends the real session with OTP 111111; "unknown session" sends the
            // right OTP under the session "other".
            const QString sent = refusal == "wrong otp" ? session : QStringLiteral("other");
            const QString otp = refusal == "wrong otp" ? QStringLiteral("111111") : "123456";
            // Prefixing "/" to kConfirmOne makes the target start with "//", the same target
            // signIn sends.
            answer = call_("POST", "/" + kConfirmOne,
                           QStringLiteral(R"({"phone":"0912345678","pid":"001090012345",)"
                                          R"("sessionToConfirmed":"%1","otp":"%2"})")
                               .arg(sent, otp));
        } else if (refusal == "no token") {
            // Sent without a token, so no authorization header is set.
            answer = call_("GET", kLeadInfo);
        } else if (refusal == "wrong signing otp") {
            // A valid token with the signing OTP 654321, which is not the sandbox's OTP.
            answer = call_("POST", kConfirmFour, R"({"sessionToConfirmed":"x","otp":"654321"})",
                           signIn());
        } else {
            answer = call_("GET", "/user-api/nothing");
        }
        QCOMPARE(answer.status, status);
        QCOMPARE(answer.text("/status"_json_pointer), QStringLiteral("FAIL"));
        QCOMPARE(answer.text("/code"_json_pointer), code);
        QVERIFY(!answer.text("/message"_json_pointer).isEmpty());
    }

    // The same identity number under another phone: the existing-record answer with the number
    // on record, then the phone change goes on to the OTP.
    void anotherPhoneForAKnownIdentityNumber() {
        signIn();
        const Answer other =
            call_("POST", kRegister, R"({"phone":"0987654321","pid":"001090012345"})");
        QCOMPARE(other.text("/code"_json_pointer), QStringLiteral("LEAD-02"));
        QCOMPARE(other.text("/data/phoneDB"_json_pointer), QStringLiteral("091****678"));
        const Answer changed =
            call_("POST", kUpdatePhone, R"({"phone":"0987654321","pid":"001090012345"})");
        QCOMPARE(changed.text("/code"_json_pointer), QStringLiteral("LEAD-01"));
        QCOMPARE(changed.text("/data/phoneT24"_json_pointer), QStringLiteral("098****321"));
    }

    // Each range maps to the account lengths it should fill; "13-15" expects nothing, since only
    // lengths 3 to 12 are checked.
    void specialNumbersEndWithTheDigitsForEachLengthOfTheRange_data() {
        QTest::addColumn<QString>("range");
        QTest::addColumn<QList<int>>("lengths");
        QTest::newRow("3-6") << "3-6" << QList<int>{3, 4, 5, 6};
        QTest::newRow("7-9") << "7-9" << QList<int>{7, 8, 9};
        QTest::newRow("10-12") << "10-12" << QList<int>{10, 11, 12};
        QTest::newRow("13-15") << "13-15" << QList<int>{};
    }

    void specialNumbersEndWithTheDigitsForEachLengthOfTheRange() {
        QFETCH(QString, range);
        QFETCH(QList<int>, lengths);
        const Answer found =
            call_("POST", kSearch,
                  QStringLiteral(R"({"range":"%1","suffix":"686","isPhone":false})").arg(range),
                  signIn());
        // For row "7-9", vip7, vip8 and vip9 must hold numbers and every other vip list must be
        // empty; each number must have exactly that length, end with the suffix "686" and carry a
        // floating-point vatAmount.
        for (int length = 3; length <= 12; ++length) {
            const Json& numbers = found.body["data"]["vip" + std::to_string(length)];
            QCOMPARE(numbers.empty(), !lengths.contains(length));
            for (const Json& number : numbers) {
                const QString account = QString::fromStdString(number["account"]);
                QCOMPARE(account.size(), length);
                QVERIFY(account.endsWith("686"));
                QVERIFY(number["vatAmount"].is_number_float());
            }
        }
    }

    void theBranchesComeOnlyWithTheBranchCatalogue() {
        // Both catalogues must list more than ten wards across all provinces and districts, but
        // only the one with hasBranch=true may list branches.
        for (const bool withBranches : {false, true}) {
            const Answer catalogue =
                call_("GET", QStringLiteral("/user-api/static/province/find-all?hasBranch=%1")
                                 .arg(withBranches ? "true" : "false"));
            int branches = 0;
            int wards = 0;
            for (const Json& province : catalogue.body["data"]["provinceInfos"]) {
                for (const Json& district : province["districtsInfos"]) {
                    branches += int(district["branchInfos"].size());
                    wards += int(district["wardsInfos"].size());
                }
            }
            QVERIFY(wards > 10);
            QCOMPARE(branches > 0, withBranches);
        }
    }

    void referrerAndCardOffers() {
        const QString token = signIn();
        // Referrer "KT1234" has a name; "KT9999" answers without a string name.
        QCOMPARE(call_("GET", kDaoPrefix + "KT1234", {}, token).text("/data/name"_json_pointer),
                 QStringLiteral("Trần Thị Bích Ngọc"));
        QCOMPARE(call_("GET", kDaoPrefix + "KT9999", {}, token).text("/data/name"_json_pointer),
                 QString());
        const Answer cards = call_("GET", kCardInfo, {}, token);
        QCOMPARE(cards.body["data"]["cards"].size(), std::size_t(2));
        for (const Json& card : cards.body["data"]["cards"]) {
            // Uses answer() directly because the picture body is PNG bytes, which call_ would try
            // to parse as JSON.
            const auto picture = sandbox_->answer(
                request("GET", kCardPictures + QString::fromStdString(card["urlImg"])));
            QCOMPARE(picture.contentType, QByteArray("image/png"));
            QVERIFY(picture.body.startsWith("\x89PNG"));
        }
    }

    // One line per call, without the token that the contract address carries.
    void eachCallIsLoggedInOneLine() {
        const QString token = signIn();
        // The token is passed in the query string here, not in a header.
        call_("GET", "/contract?token=" + token);
        // Three lines: register, confirmation and the contract page, which means signIn's two
        // calls are logged as one line each.
        QCOMPARE(lines_.size(), 3);
        QCOMPARE(lines_[0], "POST /user-api/lead-auth/public/api/register -> 200 SUCCESS LEAD-01");
        // The logged target keeps the "//" that signIn sends.
        QCOMPARE(lines_[1],
                 "POST //user-api/lead-auth/public/api/confirmOTP -> 200 SUCCESS LEAD-00 "
                 "lastStep=1");
        // The token in the query is logged as "***", and a page answer is logged with its content
        // type instead of a status and code.
        QCOMPARE(lines_[2], "GET /contract?token=*** -> 200 text/html");
    }

private:
    static LocalHttpServer::Request request(const QString& method, const QString& target,
                                            const QByteArray& body = {},
                                            const QString& token = {}) {
        LocalHttpServer::Request request;
        request.method = method;
        request.target = target;
        request.body = body;
        if (!token.isEmpty()) {
            // The header is set only for a non-empty token, so an empty token makes an
            // unauthenticated call.
            request.headers.insert("authorization", "Bearer " + token);
        }
        return request;
    }

    Answer call_(const QString& method, const QString& target, const QString& body = {},
                 const QString& token = {}) {
        const auto answer = sandbox_->answer(request(method, target, body.toUtf8(), token));
        // Parsing with exceptions turned off means a body that is not JSON gives a discarded value
        // instead of throwing out of the test.
        return {answer.status, Json::parse(answer.body.toStdString(), nullptr, false)};
    }

    // Registers and confirms with the sandbox's OTP; the token handed out.
    QString signIn() {
        const Answer registered =
            call_("POST", kRegister, R"({"phone":"0912345678","pid":"001090012345"})");
        // The session returned by registration is the one confirmed; a refused registration leaves
        // it empty.
        confirmed_ = call_("POST", "/" + kConfirmOne,
                           QStringLiteral(R"({"phone":"0912345678","pid":"001090012345",)"
                                          R"("sessionToConfirmed":"%1","otp":"123456"})")
                               .arg(registered.text("/data/sessionToConfirmed"_json_pointer)));
        // Empty when the confirmation carries no jwt, as it does once the account is open.
        return confirmed_.text("/data/jwt"_json_pointer);
    }

    // Rebuilt by init before each test, or replaced within a test, as
    // resumeStepAnswersEveryConfirmation does.
    std::unique_ptr<SandboxOnboarding> sandbox_;
    QStringList lines_;
    // The answer from the most recent signIn, which tests read for lastStep and code.
    Answer confirmed_;
};

QTEST_MAIN(SandboxOnboardingTest)
#include "sandbox_onboarding_test.moc"
