/*
 * Checks the step-four validation rules through three data-driven Qt tests: whether a 4.1 address
 * request is complete, what verdict a 4.2 request gets, and which referrer codes are looked up.
 * Each 4.2 row starts from one complete request, applies "field=value" edits through changed(),
 * and passes the edited request to checkFourPointTwo along with the row's velor, virtual-card,
 * offer-count and DAO-error values. shown() turns the optional verdict fields into text, so an
 * absent value compares as "<kept>" while an empty string means the error was cleared. Each test
 * slot reads its columns from the matching _data slot, and every row runs on its own.
 */
#include <QTest>

#include "ekyc/step_four/four_point_checks.h"

using namespace ekyc;
using Verdict = FourPointChecks::FourPointTwoVerdict;

namespace {

// QTEST compares these expected texts with exact string equality, so they must match what
// checkFourPointTwo returns character for character.
const QString kUsernameEmpty = QStringLiteral("Vui lòng nhập tên đăng nhập");
const QString kUsernameFormat = QStringLiteral("Vui lòng nhập đúng định dạng và từ 6 đến 50 ký tự");
const QString kEmailEmpty = QStringLiteral("Vui lòng nhập địa chỉ email");
const QString kEmailInvalid = QStringLiteral("Địa chỉ email không hợp lệ");
const QString kCardUnanswered = QStringLiteral("Quý khách vui lòng lựa chọn mở thẻ hoặc không");
const QString kCardNotOffered = QStringLiteral("Vui lòng chọn một loại thẻ");
const QString kVirtualUnanswered =
    QStringLiteral("Quý khách vui lòng lựa chọn mở thẻ phi vật lý (Thẻ ảo) hoặc không");
const QString kAnswerEmpty = QStringLiteral("Vui lòng nhập câu trả lời");
// A verdict that leaves the holder's text as it is.
const QString kKept = QStringLiteral("<kept>");

// A 4.2 request that passes with the card wanted and delivered at home.
FourPointTwoRequestModel completeRequest() {
    FourPointTwoRequestModel r;
    r.userNameRegisterTiv = "nguyenvana";
    r.emailRegisterTiv = "a@kestal.vn";
    r.isRegisterCard = true;
    r.cardRegister = "VELOR";
    r.answerQuestion = "Lan";
    r.isReceiveAtHome = true;
    r.receiveAtHomeProvinceCode = "P-HN";
    r.receiveAtHomeDistrictCode = "D-HN-1";
    r.receiveAtHomeWardsCode = "W-HN-1";
    r.receiveAtHomeDetail = "12 Phố Huế";
    r.receiveCardBranchCode = "B-1";
    return r;
}

// Applies "field=value" changes: name, email, card, answer, home, street, ward, branch.
FourPointTwoRequestModel changed(const QStringList& changes) {
    // Every edit starts from the complete request, so a row lists only the fields it breaks.
    FourPointTwoRequestModel r = completeRequest();
    for (const QString& change : changes) {
        // section('=', 1) keeps everything after the first '=', so "street= " sets the street to
        // one space and "name=" empties the name.
        const QString field = change.section('=', 0, 0);
        const QString value = change.section('=', 1);
        QString* text = field == "name"     ? &r.userNameRegisterTiv
                        : field == "email"  ? &r.emailRegisterTiv
                        : field == "card"   ? &r.cardRegister
                        : field == "answer" ? &r.answerQuestion
                        : field == "street" ? &r.receiveAtHomeDetail
                        : field == "ward"   ? &r.receiveAtHomeWardsCode
                        : field == "branch" ? &r.receiveCardBranchCode
                                            : nullptr;
        // A null pointer means the field is not a text field, so "home" is handled apart because
        // it sets a bool.
        if (text) {
            *text = value;
        } else if (field == "home") {
            // Any value other than "true", including an empty one, turns home delivery off, which
            // the rows use for branch pickup.
            r.isReceiveAtHome = value == "true";
        } else {
            // A misspelt field stops the whole run instead of quietly testing the untouched
            // request.
            qFatal("unknown field %s", qPrintable(field));
        }
    }
    return r;
}

QString shown(const std::optional<QString>& text) {
    // An absent optional shows as kKept, so a row can tell "left alone" apart from "" (error
    // cleared).
    return text.value_or(kKept);
}

QString shown(const std::optional<bool>& flag) {
    // true reads as "missing", false as "given" and absent as kKept; for example, the blank-street
    // row expects true and so "missing".
    return !flag ? kKept : (*flag ? QStringLiteral("missing") : QStringLiteral("given"));
}

}  // namespace

class FourPointChecksTest : public QObject {
    Q_OBJECT

private slots:
    // Rows empty one field at a time. With sameAddress true, a missing current ward still passes,
    // but missing permanent fields do not.
    void fourPointOneNeedsBothAddressesWhole_data() {
        QTest::addColumn<bool>("sameAddress");
        QTest::addColumn<QString>("emptied");
        QTest::addColumn<bool>("complete");
        QTest::newRow("same, whole") << true << "" << true;
        QTest::newRow("same, no current ward") << true << "currentWardCode" << true;
        QTest::newRow("same, no permanent district") << true << "residentialDistrictCode" << false;
        QTest::newRow("same, blank permanent street") << true << "residentialAddress" << false;
        QTest::newRow("other, whole") << false << "" << true;
        QTest::newRow("other, no current province") << false << "currentProvinceCode" << false;
        QTest::newRow("other, blank current street") << false << "currentAddress" << false;
    }

    void fourPointOneNeedsBothAddressesWhole() {
        QFETCH(bool, sameAddress);
        QFETCH(QString, emptied);
        FourPointOneRequestModel r;
        r.residentialProvinceCode = "P-HN";
        r.residentialDistrictCode = "D-HN-1";
        r.residentialWardCode = "W-HN-1";
        r.residentialAddress = "12 Phố Huế";
        r.isUseCurAddress = sameAddress;
        r.currentProvinceCode = "P-HCM";
        r.currentDistrictCode = "D-HCM-1";
        r.currentWardCode = "W-HCM-1";
        r.currentAddress = "5 Lê Lợi";
        // emptied names the field to clear; "" matches none of the names, so the whole rows leave
        // the request intact.
        QString* field = emptied == "currentWardCode"           ? &r.currentWardCode
                         : emptied == "residentialDistrictCode" ? &r.residentialDistrictCode
                         : emptied == "residentialAddress"      ? &r.residentialAddress
                         : emptied == "currentProvinceCode"     ? &r.currentProvinceCode
                         : emptied == "currentAddress"          ? &r.currentAddress
                                                                : nullptr;
        if (field) {
            // A street of blanks counts as none; a code is simply gone.
            *field = emptied.endsWith("Address") ? QStringLiteral("  ") : QString();
        }
        QTEST(FourPointChecks::isFourPointOneComplete(r), "complete");
    }

    // Going by the row names, velor is -1 when unanswered, 0 when the card is wanted and 1 when it
    // is declined. An expected "" means the error was cleared, and kKept means the verdict left it
    // absent.
    void fourPointTwoVerdict_data() {
        QTest::addColumn<QStringList>("changes");
        QTest::addColumn<int>("velor");
        QTest::addColumn<int>("virtualCard");
        QTest::addColumn<int>("offers");
        QTest::addColumn<QString>("daoError");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<bool>("choice");
        QTest::addColumn<QString>("usernameError");
        QTest::addColumn<QString>("emailError");
        QTest::addColumn<QString>("cardError");
        QTest::addColumn<QString>("virtualError");
        QTest::addColumn<QString>("answerError");
        QTest::addColumn<QString>("street");
        QTest::newRow("card wanted, all given")
            << QStringList{} << 0 << 1 << 1 << "" << true << false << ""
            << "" << kKept << ""
            << ""
            << "given";
        // With both card questions unanswered, both unanswered errors are set, while the answer
        // and the street stay kept.
        QTest::newRow("nothing answered")
            << QStringList{"name=", "email="} << -1 << -1 << 1 << "" << false << false
            << kUsernameEmpty << kEmailEmpty << kCardUnanswered << kVirtualUnanswered << kKept
            << kKept;
        QTest::newRow("short name, bad e-mail")
            << QStringList{"name=abc", "email=an@kestal"} << 1 << 1 << 1 << "" << false << false
            << kUsernameFormat << kEmailInvalid << kKept << "" << kKept << kKept;
        // Zero offers with the card wanted gives kCardNotOffered instead of the unanswered text.
        QTest::newRow("card wanted, no offer came")
            << QStringList{} << 0 << 0 << 0 << "" << false << false << ""
            << "" << kCardNotOffered << ""
            << ""
            << "given";
        // Two offers and no code set cardChoiceMissing and make the verdict invalid, while the
        // next row shows one offer passing without a code.
        QTest::newRow("card wanted, two offers, none chosen")
            << QStringList{"card="} << 0 << 0 << 2 << "" << false << true << ""
            << "" << kKept << ""
            << ""
            << "given";
        QTest::newRow("card wanted, one offer, no code")
            << QStringList{"card="} << 0 << 0 << 1 << "" << true << false << ""
            << "" << kKept << ""
            << ""
            << "given";
        QTest::newRow("card wanted, no answer")
            << QStringList{"answer="} << 0 << 1 << 1 << "" << false << false << ""
            << "" << kKept << "" << kAnswerEmpty << "given";
        // The street " " counts as blank, so streetMissing is true and the verdict is invalid.
        QTest::newRow("card wanted, blank street at home")
            << QStringList{"street= "} << 0 << 1 << 1 << "" << false << false << ""
            << "" << kKept << ""
            << ""
            << "missing";
        // A missing ward makes the verdict invalid while streetMissing stays false, so validity
        // depends on more than the flags checked here.
        QTest::newRow("card wanted, no ward at home")
            << QStringList{"ward="} << 0 << 1 << 1 << "" << false << false << ""
            << "" << kKept << ""
            << ""
            << "given";
        // Branch pickup ignores the home street but needs a branch code, as the next row shows.
        QTest::newRow("card wanted, at a branch, blank street")
            << QStringList{"home=false", "street="} << 0 << 1 << 1 << "" << true << false << ""
            << "" << kKept << ""
            << ""
            << "given";
        QTest::newRow("card wanted, at no branch")
            << QStringList{"home=false", "branch="} << 0 << 1 << 1 << "" << false << false << ""
            << "" << kKept << ""
            << ""
            << "given";
        // The page hides the virtual-card question and the delivery once the card is declined.
        QTest::newRow("card declined, virtual unanswered, nothing delivered")
            << QStringList{"answer=", "street=", "branch="} << 1 << -1 << 1 << "" << true << false
            << ""
            << "" << kKept << "" << kKept << kKept;
        QTest::newRow("virtual answered, card not")
            << QStringList{} << -1 << 1 << 1 << "" << false << false << ""
            << "" << kCardUnanswered << "" << kKept << kKept;
        // A non-empty daoError alone makes the verdict invalid, even with the card declined and
        // every other field given.
        QTest::newRow("unknown referrer")
            << QStringList{} << 1 << 1 << 1 << "Mã DAO Không chính xác" << false << false << ""
            << "" << kKept << "" << kKept << kKept;
    }

    void fourPointTwoVerdict() {
        QFETCH(QStringList, changes);
        QFETCH(int, velor);
        QFETCH(int, virtualCard);
        QFETCH(int, offers);
        QFETCH(QString, daoError);
        // The brace list fills the second argument in this order: velor, virtual card, offers,
        // daoError.
        const Verdict verdict = FourPointChecks::checkFourPointTwo(
            changed(changes), {velor, virtualCard, offers, daoError});
        QTEST(verdict.valid, "valid");
        QTEST(verdict.cardChoiceMissing, "choice");
        QTEST(verdict.usernameError, "usernameError");
        QTEST(verdict.emailError, "emailError");
        QTEST(shown(verdict.cardError), "cardError");
        QTEST(verdict.virtualCardError, "virtualError");
        QTEST(shown(verdict.answerError), "answerError");
        QTEST(shown(verdict.streetMissing), "street");
    }

    void referrerCodes_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("lookedUp");
        // Only codes of four to six characters are looked up, so the three- and seven-character
        // rows mark the bounds.
        QTest::newRow("three") << "A1B" << false;
        QTest::newRow("four") << "A1B2" << true;
        QTest::newRow("six") << "A1B2C3" << true;
        QTest::newRow("seven") << "A1B2C3D" << false;
    }

    void referrerCodes() {
        QFETCH(QString, code);
        QTEST(FourPointChecks::isReferrerLookedUp(code), "lookedUp");
    }
};

// QTEST_APPLESS_MAIN runs the slots without creating a QApplication, which these checks do not
// need.
QTEST_APPLESS_MAIN(FourPointChecksTest)
#include "four_point_checks_test.moc"
