/*
 * Holds the pure checks for the step-four requests: address completeness, username and email
 * format, the verdict for 4.2 and the referrer-code rules. checkFourPointTwo combines request
 * fields with answers held outside the request (the card choices, the number of card offers and
 * the referrer error) into one verdict whose valid flag summarises every error. The messages are
 * shared constants, so isNoOfferError can recognise the no-offer message by comparing text.
 */
#include "ekyc/step_four/four_point_checks.h"

#include <QRegularExpression>

namespace ekyc {

namespace {

const QString kUsernameEmpty = QStringLiteral("Vui lòng nhập tên đăng nhập");
const QString kUsernameFormat = QStringLiteral("Vui lòng nhập đúng định dạng và từ 6 đến 50 ký tự");
const QString kEmailEmpty = QStringLiteral("Vui lòng nhập địa chỉ email");
const QString kEmailInvalid = QStringLiteral("Địa chỉ email không hợp lệ");
const QString kCardUnanswered = QStringLiteral("Quý khách vui lòng lựa chọn mở thẻ hoặc không");
const QString kVirtualCardUnanswered =
    QStringLiteral("Quý khách vui lòng lựa chọn mở thẻ phi vật lý (Thẻ ảo) hoặc không");
const QString kAnswerEmpty = QStringLiteral("Vui lòng nhập câu trả lời");
const QString kDaoNotFound = QStringLiteral("Mã DAO Không chính xác");
const QString kCardNotOffered = QStringLiteral("Vui lòng chọn một loại thẻ");

// The indexes of the "Có" / "Không" options of the card questions; -1 is unanswered.
constexpr int kYes = 0;

// All three codes must be non-empty and the street must contain more than whitespace. For example,
// a street of "   " makes the address incomplete.
bool addressComplete(const QString& province, const QString& district, const QString& ward,
                     const QString& street) {
    return !province.isEmpty() && !district.isEmpty() && !ward.isEmpty() &&
           !FourPointChecks::isStreetMissing(street);
}

// The card goes to the chosen branch, or to a whole address.
bool deliveryComplete(const FourPointTwoRequestModel& r) {
    // When the card is collected at a branch, only the branch code counts and the home-address
    // fields are ignored.
    if (!r.isReceiveAtHome) {
        return !r.receiveCardBranchCode.isEmpty();
    }
    return addressComplete(r.receiveAtHomeProvinceCode, r.receiveAtHomeDistrictCode,
                           r.receiveAtHomeWardsCode, r.receiveAtHomeDetail);
}

QString emailError(const QString& email) {
    if (email.isEmpty()) {
        return kEmailEmpty;
    }
    return FourPointChecks::isEmailValid(email) ? QString() : kEmailInvalid;
}

// What the debit-card question shows: unanswered, or wanted while no offer came.
std::optional<QString> cardError(const FourPointChecks::FourPointTwoAnswers& answers) {
    // -1 is unanswered. Declining (any index above 0) yields no error, and so does "yes" when at
    // least one offer exists.
    if (answers.openVelorCard < 0) {
        return kCardUnanswered;
    }
    // No offer came: there is no card to open; the question says so until the offers come.
    if (answers.openVelorCard == kYes && answers.offerCount == 0) {
        return kCardNotOffered;
    }
    return std::nullopt;
}

}  // namespace

bool FourPointChecks::isStreetMissing(const QString& street) {
    return street.trimmed().isEmpty();
}

// When isUseCurAddress is set, the current address counts as given and its fields are not checked.
bool FourPointChecks::isFourPointOneComplete(const FourPointOneRequestModel& r) {
    const bool residential = addressComplete(r.residentialProvinceCode, r.residentialDistrictCode,
                                             r.residentialWardCode, r.residentialAddress);
    const bool current =
        r.isUseCurAddress || addressComplete(r.currentProvinceCode, r.currentDistrictCode,
                                             r.currentWardCode, r.currentAddress);
    return residential && current;
}

QString FourPointChecks::usernameError(const QString& name) {
    static const QRegularExpression pattern(
        QRegularExpression::anchoredPattern(QStringLiteral("[a-zA-Z0-9@_.-]{6,50}")));
    // The empty check comes first, so empty input gets the "enter a name" message rather than the
    // format message.
    if (name.isEmpty()) {
        return kUsernameEmpty;
    }
    // The whole name must be 6 to 50 characters from letters, digits, @, _, . and -. "abc12" (5
    // characters) fails; "abc_12" passes.
    return pattern.match(name).hasMatch() ? QString() : kUsernameFormat;
}

bool FourPointChecks::isEmailValid(const QString& email) {
    static const QRegularExpression pattern(
        QStringLiteral("^[a-zA-Z0-9.a-zA-Z0-9.!#$%&'*+-/=?^_`{|}~]+@[a-zA-Z0-9]+\\.[a-zA-Z]+"));
    return pattern.match(email).hasMatch();
}

FourPointChecks::FourPointTwoVerdict FourPointChecks::checkFourPointTwo(
    const FourPointTwoRequestModel& r, const FourPointTwoAnswers& answers) {
    // Index 0 means wanted and any index above 0 means declined; -1 is neither.
    const bool wanted = answers.openVelorCard == kYes;
    const bool declined = answers.openVelorCard > kYes;
    FourPointTwoVerdict verdict;
    verdict.usernameError = usernameError(r.userNameRegisterTiv);
    verdict.emailError = emailError(r.emailRegisterTiv);
    // A choice is needed only when registering a card with more than one offer; a single offer
    // needs none.
    verdict.cardChoiceMissing =
        r.isRegisterCard && answers.offerCount > 1 && r.cardRegister.isEmpty();
    verdict.cardError = cardError(answers);
    // The page hides the virtual-card question once the debit card is declined.
    if (answers.openVirtualCard < 0 && !declined) {
        verdict.virtualCardError = kVirtualCardUnanswered;
    }
    // Starts true, so the answer and delivery checks count only when the card is wanted.
    // answerError then stays unset, and value_or("") treats that as no error.
    bool deliveryGiven = true;
    if (wanted) {
        verdict.answerError = r.answerQuestion.isEmpty() ? kAnswerEmpty : QString();
        verdict.streetMissing = r.isReceiveAtHome && isStreetMissing(r.receiveAtHomeDetail);
        deliveryGiven = deliveryComplete(r);
    }
    verdict.valid =
        verdict.usernameError.isEmpty() && verdict.emailError.isEmpty() &&
        !verdict.cardChoiceMissing && !verdict.cardError && verdict.virtualCardError.isEmpty() &&
        verdict.answerError.value_or("").isEmpty() && deliveryGiven && answers.daoError.isEmpty();
    return verdict;
}

bool FourPointChecks::isNoOfferError(const QString& error) {
    // This works only while the holder stores kCardNotOffered unchanged as the card error.
    return error == kCardNotOffered;
}

bool FourPointChecks::isReferrerLookedUp(const QString& code) {
    // Only codes of 4 to 6 characters are looked up: "123" is not, "1234" is.
    return code.size() >= 4 && code.size() <= 6;
}

QString FourPointChecks::referrerError(const QString& name) {
    // An empty name from the lookup means the code was not found.
    return name.isEmpty() ? kDaoNotFound : QString();
}

}  // namespace ekyc
