/*
 * Tests the step one, two and four API calls against a fake onboarding service: what each sends,
 * what it logs, and how each answer becomes a record, a toast or an exception. Every slot runs
 * between init, which starts the fixture and points EKycConfig at the service through a gateway
 * path with a partner key, and cleanup, which tears both down. Data-driven slots carry the API
 * call itself in a Call column. One test body can then script the answer, run the call through
 * awaitTask, and compare the recorded requests, captured log lines and shown toasts. The later
 * groups cover non-200 statuses, FAIL envelopes, client-side failures, deep nesting, the referrer
 * lookup, and secrets kept out of the log.
 */
#include <QTest>
#include <functional>

#include "ekyc/apis/api_errors.h"
#include "ekyc/apis/step_four_api.h"
#include "ekyc/apis/step_one_api.h"
#include "ekyc/apis/step_two_api.h"
#include "support/api_test_fixture.h"
#include "support/log_capture.h"
#include "support/service_paths.h"

using namespace ekyc;
using namespace service_paths;

using Call = std::function<void()>;
// Registers Call with Qt's meta-type system; without it QTest::addColumn<Call> and QFETCH cannot
// store or fetch the lambdas.
Q_DECLARE_METATYPE(Call)

// (moc misreads a raw string whose text ends with a quote: such texts are ordinary literals.)

namespace {

// An answer every record of the groups reads: the five envelope keys and an empty payload.
const QByteArray kSuccess =
    R"({"status":"SUCCESS","code":"","message":"Thành công","path":"/p","requestId":"r","data":{}})";
const QString kPartnerKey = QStringLiteral("kestal_partner_2024_0123456789abcdef0123456789ab");
// The base URL carries a path, so that a path beginning with "/" reaches the service with the
// double slash (a bare origin loses it in Qt's request line).
const QString kGateway = QStringLiteral("gw/");

// A service target as the module writes its path: without the leading "/".
QString relative(const QString& target) {
    // Drops the first character, so a target must start with "/": "/x" becomes "x", which the
    // gateway prefix then joins with a single slash.
    return target.mid(1);
}

// The expected body is this same request's toJson, so a row checks that the call sends the model's
// own serialization rather than a hand-written text.
FourPointOneRequestModel fourPointOne() {
    FourPointOneRequestModel request;
    request.gender = "0";
    request.residentialProvince = "Hà Nội";
    request.isUseCurAddress = true;
    request.uses = "OTHER";
    return request;
}

FourPointTwoRequestModel fourPointTwo() {
    FourPointTwoRequestModel request;
    request.answerQuestion = "Nguyễn Thị Mẹ";
    request.secretQuestion = "SQM";
    request.isRegisterCardVirtual = true;
    return request;
}

}  // namespace

// Each slot relies on init having run first: fixture_ owns the fake service, and EKycConfig holds
// the base URL and partner key that the calls read.
class EndpointGroupsTest : public QObject {
    Q_OBJECT

    ApiTestFixture fixture_;

    // Dereferences the fixture's service, so it is only usable between init and cleanup.
    FakeOnboardingService& service() { return *fixture_.service; }
    // Gives the target as the service sees it: target("x") is "/gw/x", while an already absolute
    // "/c" gives "/gw//c", the double slash the base URL's path preserves.
    QString target(const QString& path) { return "/" + kGateway + path; }

private slots:
    // setUp must come first, because the base URL is built from the running service's own URL plus
    // the gateway path.
    void init() {
        fixture_.setUp();
        EKycConfig::setBaseUrl(service().baseUrl() + kGateway);
        EKycConfig::setPartnerKey(kPartnerKey);
    }
    void cleanup() {
        fixture_.tearDown();
        // Clears the partner key so that no later test inherits it from this one.
        EKycConfig::setPartnerKey(QString());
    }

    // requestLines is how many "API_REQUEST: " lines the call logs: 2 in every row with a body, 1
    // in every row without. answerPrinted is false only for the two catalogue rows.
    void eachEndpointSendsItsRequest_data() {
        QTest::addColumn<Call>("call");
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("requestLines");
        QTest::addColumn<bool>("answerPrinted");

        // Shared by the register and update-phone rows; the partner key is spliced into the text
        // as UTF-8, and the channel reads android for both.
        const QByteArray registration =
            "{\"phone\":\"0901234567\",\"pid\":\"001099012345\",\"channel\":\"MOBILE_Qem/android\","
            "\"partnerCode\":\"" +
            kPartnerKey.toUtf8() + "\"}";
        QTest::newRow("register") << Call([] {
            awaitTask(StepOneApi::stepOneSubmit("0901234567", "001099012345"));
        }) << "POST" << relative(kRegister)
                                  << registration << 2 << true;
        QTest::newRow("update phone") << Call([] {
            awaitTask(StepOneApi().stepOneSubmitChangePhoneNumber("0901234567", "001099012345"));
        }) << "POST" << relative(kUpdatePhone)
                                      << registration << 2 << true;
        // Unlike the relative rows, this confirmation path keeps its leading "/", so it reaches
        // the service as "/gw//...".
        QTest::newRow("public OTP confirmation")
            << Call([] {
                   awaitTask(StepOneApi::stepOneConfirmOtp("0901234567", "001099012345", "sess-1",
                                                           "123456"));
               })
            << "POST" << kConfirmOne
            << "{\"phone\":\"0901234567\",\"pid\":\"001099012345\",\"channel\":\"MOBILE_Qem/"
               "android\","
               "\"sessionToConfirmed\":\"sess-1\",\"otp\":\"123456\",\"partnerCode\":\"" +
                   kPartnerKey.toUtf8() + "\"}"
            << 2 << true;
        QTest::newRow("search") << Call([] {
            // The three initialiser values map in order onto range, suffix and isPhone in the
            // expected body.
            awaitTask(StepTwoApi::searchSpecialAccount({"3-6", "", false}));
        }) << "POST" << relative(kSearch)
                                << QByteArray(R"({"range":"3-6","suffix":"","isPhone":false})") << 2
                                << true;
        QTest::newRow("select") << Call([] {
            awaitTask(StepTwoApi::selectSpecialAccount("0901234567"));
        }) << "POST" << relative(kSelect)
                                << QByteArray(R"({"accountNumber":"0901234567"})") << 2 << true;
        QTest::newRow("decline") << Call([] { awaitTask(StepTwoApi::uselectedSpecialAccount()); })
                                 << "POST" << relative(kUnselect) << QByteArray() << 1 << true;
        QTest::newRow("lead") << Call([] { awaitTask(StepFourApi::getLeadInfo()); }) << "GET"
                              << relative(kLeadInfo) << QByteArray() << 1 << true;
        QTest::newRow("catalogue without branches")
            << Call([] { awaitTask(StepFourApi::getProvinceNotHasBranch()); }) << "GET"
            << relative(kNoBranch) << QByteArray() << 1 << false;
        QTest::newRow("catalogue with branches")
            << Call([] { awaitTask(StepFourApi::getProvinceHasBranch()); }) << "GET"
            << relative(kWithBranch) << QByteArray() << 1 << false;
        QTest::newRow("cards") << Call([] { awaitTask(StepFourApi::getListCards()); }) << "GET"
                               << relative(kCardInfo) << QByteArray() << 1 << true;
        // The referrer code is appended to the prefix; with "AB12" nothing needs percent-encoding.
        QTest::newRow("referrer") << Call([] { awaitTask(StepFourApi::getDAO("AB12")); }) << "GET"
                                  << relative(kDaoPrefix) + "AB12" << QByteArray() << 1 << true;
        QTest::newRow("additional information")
            << Call([] { awaitTask(StepFourApi::submitFourPointOne(fourPointOne())); }) << "POST"
            << relative(kFourPointOne) << fourPointOne().toJson().toUtf8() << 2 << true;
        QTest::newRow("services") << Call([] {
            awaitTask(StepFourApi::submitFourPointTwo(fourPointTwo()));
        }) << "POST" << relative(kFourPointTwo)
                                  << fourPointTwo().toJson().toUtf8() << 2 << true;
        QTest::newRow("signing OTP request")
            << Call([] { awaitTask(StepFourApi::registerOTPFinalStep()); }) << "POST"
            << relative(kRegisterOtp) << QByteArray() << 1 << true;
        QTest::newRow("signing OTP confirmation")
            << Call([] { awaitTask(StepFourApi::stepFourConfirmOtp("sess-4", "654321")); })
            << "POST" << kConfirmFour
            << QByteArray(R"({"sessionToConfirmed":"sess-4","otp":"654321"})") << 2 << true;
    }

    void eachEndpointSendsItsRequest() {
        QFETCH(Call, call);
        QFETCH(QString, method);
        QFETCH(QString, path);
        QFETCH(QByteArray, body);
        QFETCH(int, requestLines);
        QFETCH(bool, answerPrinted);
        // The answer is scripted before the call, because the call blocks in awaitTask until the
        // service replies.
        service().script(target(path), 200, kSuccess);
        LogCapture log;
        call();
        QVERIFY(shownToasts().isEmpty());
        const auto sent = service().requests();
        // Exactly one request per call: neither a retry nor a second endpoint may be hit.
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent[0].method, method);
        QCOMPARE(sent[0].target, target(path));
        QCOMPARE(sent[0].body, body);
        const QStringList requests = log.linesStartingWith("API_REQUEST: ");
        QCOMPARE(requests.size(), requestLines);
        // The first request line joins the configured base URL, gateway path included, with the
        // path exactly as the module writes it.
        QCOMPARE(requests[0], "API_REQUEST: " + EKycConfig::baseUrl() + path);
        // A printed answer is one whole line: the body followed by the "API_RESPONSE: " marker,
        // matched exactly, not as a substring.
        QCOMPARE(log.lines().contains(QString::fromUtf8(kSuccess) + "API_RESPONSE: "),
                 answerPrinted);
    }

    // After the flavour is switched to IOS, both registration calls must send identical bodies,
    // with the platform in the channel field and in the clientId header.
    void registrationBodiesFollowThePlatform() {
        const QString registerPath = relative(kRegister);
        const QString updatePath = relative(kUpdatePhone);
        service().script(target(registerPath), 200, kSuccess);
        service().script(target(updatePath), 200, kSuccess);
        // Set after scripting and before both calls, so each body is built with the IOS flavour.
        platform::DeviceInfo::setFlavour(platform::PlatformFlavour::IOS);
        awaitTask(StepOneApi::stepOneSubmit("0901234567", "001099012345"));
        awaitTask(StepOneApi::stepOneSubmitChangePhoneNumber("0901234567", "001099012345"));
        const auto sent = service().requests();
        QCOMPARE(sent.size(), 2);
        QCOMPARE(sent[0].body, sent[1].body);
        QVERIFY(sent[0].body.contains("\"channel\":\"MOBILE_Qem/ios\""));
        QCOMPARE(sent[0].header("clientId"), "MOBILE_Qem/ios");
    }

    // The answer has neither path nor requestId, yet it decodes; code and the data fields reach
    // the record unchanged.
    void answersBecomeRecords() {
        service().script(target(relative(kRegister)), 200,
                         R"({"status":"SUCCESS","code":"LEAD-01","message":"","data":{"jwt":"",
                            "sessionToConfirmed":"s-9","phoneT24":"090****567"}})");
        const StepOneResponseModel answer =
            awaitTask(StepOneApi::stepOneSubmit("0901234567", "001099012345"));
        QCOMPARE(answer.code, "LEAD-01");
        QCOMPARE(answer.data.sessionToConfirmed, "s-9");
        QCOMPARE(answer.data.phoneT24, "090****567");
    }

    // --- the endpoint-method rule ---

    void aStatusOtherThan200FailsAfterTheDarkToast_data() {
        // toasts lists every toast expected, in the order shown, built with the red and dark
        // helpers.
        QTest::addColumn<Call>("call");
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QStringList>("toasts");

        const QByteArray fail = R"({"status":"FAIL","code":"E","message":"Phiên hết hạn"})";
        // A POST with a FAIL envelope shows the generic text in red, even though the envelope
        // carries its own message.
        QTest::newRow("POST 401: red generic, dark generic")
            << Call([] { awaitTask(StepOneApi::stepOneSubmit("0901234567", "001099012345")); })
            << relative(kRegister) << 401 << fail
            << QStringList{red(genericError()), dark(genericError())};
        // A SUCCESS body under status 500 still fails, because the HTTP status, not the envelope,
        // decides.
        QTest::newRow("POST 500") << Call([] {
            awaitTask(StepFourApi::submitFourPointTwo(fourPointTwo()));
        }) << relative(kFourPointTwo)
                                  << 500 << kSuccess
                                  << QStringList{red(genericError()), dark(genericError())};
        // A GET with a FAIL envelope shows the server's message in red, then the generic text in
        // dark.
        QTest::newRow("GET 404 FAIL: red message, dark generic")
            << Call([] { awaitTask(StepFourApi::getLeadInfo()); }) << relative(kLeadInfo) << 404
            << fail << QStringList{red("Phiên hết hạn"), dark(genericError())};
        // With a status other than FAIL, the catalogue shows only the dark generic toast.
        QTest::newRow("catalogue 404 not FAIL: dark generic only")
            << Call([] { awaitTask(StepFourApi::getProvinceHasBranch()); }) << relative(kWithBranch)
            << 404 << QByteArray(R"({"status":"ERROR","message":"x"})")
            << QStringList{dark(genericError())};
    }

    void aStatusOtherThan200FailsAfterTheDarkToast() {
        QFETCH(Call, call);
        QFETCH(QString, path);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QStringList, toasts);
        service().script(target(path), status, body);
        LogCapture log;
        // The call must throw; if it returns, QFAIL ends the row.
        try {
            call();
            QFAIL("no exception");
        } catch (const ApiException& error) {
            // message(), what() and toString() all carry the generic text, and toString prefixes
            // it with "Exception: ".
            QCOMPARE(error.message(), genericError());
            QCOMPARE(QString::fromUtf8(error.what()), genericError());
            QCOMPARE(error.toString(), "Exception: Đã có lỗi xảy ra vui lòng thử lại sau");
        }
        QCOMPARE(shownToasts(), toasts);
        // Catalogue paths must not print the answer at all; since a printed answer ends with the
        // marker, any line ending with it would mean one was printed.
        if (path.contains("province")) {
            for (const QString& line : log.lines()) {
                QVERIFY2(!line.endsWith("API_RESPONSE: "), qPrintable(line));
            }
        }
    }

    // A FAIL envelope under status 200 is returned to the caller rather than thrown, with the
    // server's message shown as a single red toast.
    void aFailEnvelopeWith200IsReturned() {
        const QString path = relative(kFourPointTwo);
        service().script(target(path), 200,
                         R"({"status":"FAIL","code":"E1","message":"Tên đăng nhập đã tồn tại"})");
        const BaseResponseModel answer = awaitTask(StepFourApi::submitFourPointTwo(fourPointTwo()));
        QCOMPARE(answer.status, "FAIL");
        QCOMPARE(answer.code, "E1");
        QCOMPARE(shownToasts(), QStringList{red("Tên đăng nhập đã tồn tại")});
    }

    // Bad field types (JsonTypeError), a non-JSON body (DecodingError) and an unreachable service
    // (TransportError) all reach the caller as their own exceptions, with no toast.
    void clientAndRecordFailuresPassThroughWithoutToast() {
        const QString confirm = kConfirmOne;
        service().script(target(confirm), 200, R"({"status":"SUCCESS","data":{}})");
        QVERIFY(failureOf<JsonTypeError>(StepOneApi::stepOneConfirmOtp("0901", "001", "s", "1")));
        service().script(target(relative(kRegister)), 200,
                         R"({"status":"SUCCESS","code":"","message":"","data":null})");
        QVERIFY(failureOf<JsonTypeError>(StepOneApi::stepOneSubmit("0901", "001")));
        // This overload scripts the status, body and content type together, here an HTML page
        // instead of JSON.
        service().script(target(relative(kCardInfo)),
                         {200, "<html>maintenance</html>", "text/html"});
        QVERIFY(failureOf<DecodingError>(StepFourApi::getListCards()));
        QVERIFY(shownToasts().isEmpty());
        // Stopping the service has to come last, since every call after it fails to connect.
        service().stop();
        QVERIFY(failureOf<TransportError>(StepTwoApi::uselectedSpecialAccount()));
        QVERIFY(shownToasts().isEmpty());
    }

    // An answer nested far deeper than any record is refused before anything recursive reads it:
    // the call fails as undecodable instead of running out of stack.
    void deeplyNestedAnswersAreRefused_data() {
        QTest::addColumn<Call>("call");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("answer");
        // 100000 levels is far beyond the 64-level limit the error names: lists is 100000 "[" then
        // 100000 "]", and objects is {"a":{"a":...1}...} with 100000 closing braces.
        const int levels = 100000;
        const QByteArray lists = QByteArray(levels, '[') + QByteArray(levels, ']');
        QByteArray objects;
        for (int i = 0; i < levels; ++i) {
            objects += R"({"a":)";
        }
        objects += "1" + QByteArray(levels, '}');

        // Each row puts the deep value in a different place: the envelope's message, a record's
        // data, a list of records, a free-form field, and a catalogue that is not printed.
        QTest::newRow("envelope") << Call([] { awaitTask(StepTwoApi::uselectedSpecialAccount()); })
                                  << relative(kUnselect)
                                  << R"({"status":"SUCCESS","message":)" + lists + "}";
        QTest::newRow("record of its own")
            << Call([] { awaitTask(StepOneApi::stepOneSubmit("0901", "001")); })
            << relative(kRegister)
            << R"({"status":"SUCCESS","code":"","message":"","data":)" + objects + "}";
        QTest::newRow("list of records")
            << Call([] { awaitTask(StepFourApi::getListCards()); }) << relative(kCardInfo)
            << R"({"status":"SUCCESS","data":{"cards":)" + lists + "}}";
        QTest::newRow("free-form values")
            << Call([] { awaitTask(StepFourApi::getListCards()); }) << relative(kCardInfo)
            << R"({"status":"SUCCESS","data":{"cards":[{"description":)" + lists + "}]}}";
        QTest::newRow("catalogue, not printed")
            << Call([] { awaitTask(StepFourApi::getProvinceHasBranch()); }) << relative(kWithBranch)
            << R"({"status":"SUCCESS","data":{"provinceInfos":[{"districtsInfos":)" + lists +
                   "}]}}";
    }

    // The deep answer must be refused as a DecodingError naming the limit, with no toast, rather
    // than decoded.
    void deeplyNestedAnswersAreRefused() {
        QFETCH(Call, call);
        QFETCH(QString, path);
        QFETCH(QByteArray, answer);
        service().script(target(path), 200, answer);
        try {
            call();
            QFAIL("the answer was read");
        } catch (const DecodingError& error) {
            QVERIFY2(QString::fromUtf8(error.what()).contains("nested deeper than 64 levels"),
                     error.what());
        }
        QVERIFY(shownToasts().isEmpty());
    }

    // A final answer without "path" still reaches the caller.
    void aFinalAnswerWithoutPathIsRead() {
        // The answer has no "path" key, and the record still carries the status and both data
        // fields.
        service().script(
            target(kConfirmFour), 200,
            R"({"status":"SUCCESS","data":{"accountNumber":"0901234567","fullName":"NGUYỄN VĂN A"}})");
        const FinishResponseModel answer = awaitTask(StepFourApi::stepFourConfirmOtp("s", "1"));
        QCOMPARE(answer.status, "SUCCESS");
        QCOMPARE(answer.data.accountNumber, "0901234567");
        QCOMPARE(answer.data.fullName, "NGUYỄN VĂN A");
    }

    // --- the referrer lookup ---

    // The name is a person's: the line says one was found, not who.
    void theReferrerLookupPrintsTheNameMasked_data() {
        // When a referrer is found, the line reads "AAAA: ***"; when there is none, it reads
        // "AAAA: " with nothing after it.
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("line");
        QTest::newRow("found")
            << QByteArray(R"({"status":"SUCCESS","data":{"id":12,"name":"Trần Thị B"}})")
            << "AAAA: ***";
        QTest::newRow("none") << QByteArray(R"({"status":"SUCCESS"})") << "AAAA: ";
    }

    void theReferrerLookupPrintsTheNameMasked() {
        QFETCH(QByteArray, answer);
        QFETCH(QString, line);
        // The path is the relative prefix plus the code, matching what getDAO requests.
        service().script(target(relative(kDaoPrefix) + "AB12"), 200, answer);
        LogCapture log;
        awaitTask(StepFourApi::getDAO("AB12"));
        QCOMPARE(log.linesStartingWith("AAAA: "), QStringList{line});
        // The whole joined log is searched, so the name may not appear on any line, masked line or
        // not.
        QVERIFY(!log.lines().join('\n').contains("Trần Thị B"));
    }

    // A code holding "&" or "#" stays one query value: no second parameter, no fragment.
    void theReferrerCodeIsPercentEncoded_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("query");
        QTest::newRow("ampersand") << "AB&admin=1"
                                   << "daoNumber=AB%26admin%3D1";
        QTest::newRow("hash") << "AB#12"
                              << "daoNumber=AB%2312";
        QTest::newRow("blank, slash, letter") << "A B/ế"
                                              << "daoNumber=A%20B%2F%E1%BA%BF";
    }

    // The path is written out in full, so the query name daoNumber and the encoding are both
    // checked on the wire. For example, "AB&admin=1" must arrive as AB%26admin%3D1, and "A B/" as
    // A%20B%2F.
    void theReferrerCodeIsPercentEncoded() {
        QFETCH(QString, code);
        QFETCH(QString, query);
        const QString path = "user-api/lead-auth/private/api/daoInfo?" + query;
        service().script(target(path), 200, R"({"status":"SUCCESS","data":{"name":"B"}})");
        QCOMPARE(awaitTask(StepFourApi::getDAO(code)).data.name, "B");
        // Comparing the exact target proves the encoding; the decoded name alone would not catch a
        // split query.
        QCOMPARE(service().requests().first().target, target(path));
    }

    // --- secrets in the log ---

    void noSecretReachesTheLog() {
        // The secrets are the stored token, the new token in the confirmation answer, the session,
        // the OTP, the secret-question answer and the partner key.
        const QString token = "eyJhbGciOiJIUzI1NiJ9.c3RvcmVk.c2lnbmF0dXJl";
        const QString newToken = "eyJhbGciOiJIUzI1NiJ9.bmV3.c2lnbg";
        const QString session = "sess-8f3a91";
        const QString otp = "987654";
        const QString answer = "Nguyễn Thị Mẹ";
        // The stored token must come back as the Bearer header of the first request.
        fixture_.store("JWT", token);
        // The confirmation answer carries the new token and the session, so its printed copy must
        // mask both.
        service().script(
            target(kConfirmOne), 200,
            QStringLiteral(
                R"({"status":"SUCCESS","path":"/c","data":{"jwt":"%1","sessionToConfirmed":"%2","lastStep":"STEP_4"}})")
                .arg(newToken, session)
                .toUtf8());
        service().script(target(relative(kFourPointTwo)), 200, kSuccess);
        service().script(target(kConfirmFour), 200,
                         QStringLiteral(R"({"status":"SUCCESS","data":{"sessionId":"%1"}})")
                             .arg(session)
                             .toUtf8());

        LogCapture log;
        awaitTask(StepOneApi::stepOneConfirmOtp("0901234567", "001099012345", session, otp));
        awaitTask(StepFourApi::submitFourPointTwo(fourPointTwo()));
        awaitTask(StepFourApi::stepFourConfirmOtp(session, otp));

        // A floor of 12 lines keeps the secret check from passing on an empty log.
        QVERIFY(log.lines().size() >= 12);
        for (const QString& line : log.lines()) {
            for (const QString& secret : {token, newToken, session, otp, answer, kPartnerKey}) {
                QVERIFY2(!line.contains(secret), qPrintable(line));
            }
        }
        // What is sent is unchanged.
        const auto sent = service().requests();
        // Masking applies only to the log: the bodies and header still carry every secret.
        QVERIFY(sent[0].body.contains(otp.toUtf8()));
        QVERIFY(sent[0].body.contains(session.toUtf8()));
        QVERIFY(sent[0].body.contains(kPartnerKey.toUtf8()));
        QCOMPARE(sent[0].header("Authorization"), "Bearer " + token);
        QVERIFY(sent[1].body.contains(answer.toUtf8()));
        QCOMPARE(sent[2].body, QStringLiteral("{\"sessionToConfirmed\":\"%1\",\"otp\":\"%2\"}")
                                   .arg(session, otp)
                                   .toUtf8());
    }
};

// QTEST_MAIN supplies main(), and the moc include is needed because this Q_OBJECT class is
// declared in the .cpp file.
QTEST_MAIN(EndpointGroupsTest)
#include "endpoint_groups_test.moc"
