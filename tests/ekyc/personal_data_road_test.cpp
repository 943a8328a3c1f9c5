/*
 * Drives one customer along the whole onboarding road against a fake service scripted with
 * realistic personal values: step one, OTP, card pictures, liveness video, step four and the
 * success page. It then inspects every captured log line. scriptTheRoad gives each service path
 * its answer, wrapped by answer(), and leadRecord() fills the lead reload with the same customer.
 * The test asserts that requests are still logged and that known fields appear masked or replaced
 * by a size, then that no constant, and not the OTP, appears anywhere in the log.
 */
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <nlohmann/json.hpp>

#include "ekyc/components/ekyc_button_action.h"
#include "ekyc/components/ekyc_edit_text.h"
#include "ekyc/components/ekyc_edit_text_phone_number.h"
#include "ekyc/components/ekyc_text_field.h"
#include "ekyc/ekyc_otp/ekyc_otp.h"
#include "ekyc/ekyc_otp/ekyc_otp_edit_text.h"
#include "ekyc/ekyc_otp/ekyc_otp_edit_texts.h"
#include "ekyc/step_four/ekyc_step_four_notifier.h"
#include "ekyc/step_one/ekyc_step_one.h"
#include "ekyc/step_three/ekyc_step_three_liveness_notifier.h"
#include "ekyc/step_three/ekyc_step_three_notifier.h"
#include "platform/ui/navigator.h"
#include "step_four/step_four_fixture.h"
#include "support/api_test_fixture.h"
#include "support/log_capture.h"
#include "support/module_harness.h"
#include "support/service_paths.h"

using namespace ekyc;
using namespace service_paths;
using nlohmann::json;
using platform::RgbImage;

namespace {

// What the customer and the service tell each other on the way; none of it may be logged.
const std::string kPhone = "0912345678";
const std::string kPid = "001234567890";
const std::string kName = "NGUYỄN VĂN AN";
const std::string kNameInCard = "NGUYEN VAN AN";
const std::string kBirthDate = "17/03/1991";
const std::string kAddress = "12 Phố Huế";
const std::string kHome = "Thôn Đông Ngạc";
const std::string kCurrentAddress = "5 Lê Lợi";
const std::string kDeliveryAddress = "7 Kim Mã, Ba Đình";
const std::string kCardNumber = "9704361234567890";
const std::string kCif = "88812345";
// 18 + 4000 + 2 = 4020 characters; the test expects the log to show it only as a byte count.
const std::string kPicture = std::string("/9j/4AAQSkZJRgABAQ") + std::string(4000, 'Q') + "==";
const std::string kSession = "S-7a91f";
const std::string kToken = "eyJhbGciOiJIUzI1NiJ9.cm9hZA.c2ln";
const QString kOtp = QStringLiteral("481516");
const std::string kAnswer = "Trường Lê Lợi";
const std::string kEmail = "an.nguyen91@gmail.com";
const std::string kLogin = "annguyen1991";
const std::string kAccount = "1900123456";
const std::string kVirtualAccount = "9021234567890";
const std::string kIssueDate = "03/04/2021";
const std::string kIssuePlace = "CỤC CẢNH SÁT QLHC VỀ TTXH";
const std::string kExpiry = "17/03/2031";
const std::string kSex = "Nữ";
const std::string kNationality = "Việt Nam";
const std::string kReferrer = "Trần Thị Bích";
const QString kReferrerCode = QStringLiteral("KT1234");

// Every scripted answer shares the SUCCESS envelope with a fixed path and request id; the code
// defaults to empty, and only the registration answer passes one.
QByteArray answer(const json& data, const char* code = "") {
    return envelope("SUCCESS", data, code, {.message = "", .path = "/p", .requestId = "r"});
}

// Starts from step four's own lead record and overwrites each personal field with this file's
// constants, so reloading lead info during step four feeds them into answers that the log must
// mask.
json leadRecord() {
    json record = step_four::leadRecord();
    record["phone"] = kPhone;
    record["pid"] = kPid;
    record["name"] = kName;
    record["dob"] = kBirthDate;
    record["nameInCard"] = kNameInCard;
    record["residentialAddress"] = kAddress;
    record["currentAddress"] = kCurrentAddress;
    record["answerQuestion"] = kAnswer;
    record["email"] = kEmail;
    record["emailRegisterTiv"] = kEmail;
    record["userNameRegisterTiv"] = kLogin;
    record["accountNumber"] = kAccount;
    record["pidIssueDate"] = kIssueDate;
    record["pidIssueLoc"] = kIssuePlace;
    record["nationality"] = kNationality;
    return record;
}

// Scripts every call the road makes before the first click; the answers echo the constants, so
// each value appears in at least one answer.
void scriptTheRoad(FakeOnboardingService& service) {
    service.script(kRegister, 200,
                   answer({{"sessionToConfirmed", kSession},
                           {"phoneInput", kPhone},
                           {"phoneDB", kPhone},
                           {"phoneT24", kPhone}},
                          "LEAD-01"));
    service.script(kConfirmOne, 200,
                   answer({{"jwt", kToken}, {"lastStep", "3-0"}, {"type", "NORMAL"}}));
    service.script(kFront, 200,
                   answer({{"pid", kPid},
                           {"name", kName},
                           {"dob", kBirthDate},
                           {"address", kAddress},
                           {"home", kHome},
                           {"croppedImage", kPicture},
                           {"doe", kExpiry},
                           {"sex", kSex},
                           {"nationality", kNationality},
                           {"type", "chip_front"}}));
    service.script(kBack, 200,
                   answer({{"issueDate", kIssueDate},
                           {"issueLoc", kIssuePlace},
                           {"type", "chip_back"},
                           {"croppedImage", kPicture}}));
    service.script(kLiveness, 200, answer(json::object()));
    step_four::scriptReload(service, leadRecord());
    service.script(kCardInfo, 200, answer({{"cards", json::array()}}));
    // The DAO path ends with the referrer code, so looking up kReferrerCode gets this name back.
    service.script(kDaoPrefix + kReferrerCode, 200, answer({{"id", 7}, {"name", kReferrer}}));
    service.script(kFourPointOne, 200, answer(json::object()));
    service.script(kFourPointTwo, 200, answer(json::object()));
    service.script(kRegisterOtp, 200, answer(json::object()));
    service.script(kConfirmFour, 200,
                   answer({{"cif", kCif},
                           {"accountNumber", kAccount},
                           {"van", kVirtualAccount},
                           {"razUserName", kLogin},
                           {"email", kEmail},
                           {"debitCardNumber", kCardNumber},
                           {"fullName", kName},
                           {"sessionId", kSession},
                           {"addressReceiveCard", kDeliveryAddress},
                           {"fee", "0"}}));
}

// A one-colour 40 by 25 picture; its content does not matter, only that each upload has a frame to
// send.
RgbImage picture() {
    RgbImage image(40, 25);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            image.setPixel(x, y, RgbImage::pack(200, 90, 30));
        }
    }
    return image;
}

// Focus starts on the first box and each digit goes to whatever widget has focus, so the boxes
// must pass focus forward after every digit; continue is clicked only once all six digits have
// enabled it.
void typeOtp(EKycOtp* otp) {
    otp->boxes()->box(0)->setFocus();
    for (const QChar digit : kOtp) {
        QTest::keyClicks(QApplication::focusWidget(), digit);
    }
    QTRY_VERIFY(otp->continueButton()->isEnabled());
    QTest::mouseClick(otp->continueButton(), Qt::LeftButton);
}

}  // namespace

// A customer goes from step one to the success page. The log keeps its lines, but none of the
// customer's personal data or secrets.
class PersonalDataRoadTest : public QObject {
    Q_OBJECT

private slots:
    void noPersonalDataReachesTheLog() {
        LogCapture log;
        ModuleHarness module;
        scriptTheRoad(module.service());
        // Evaluated on each use, because the top page changes as the road moves on.
        auto context = [&] { return module.top()->context(); };

        auto* stepOne = qobject_cast<EKycStepOne*>(module.top());
        QTest::keyClicks(stepOne->phoneField()->field(), QString::fromStdString(kPhone));
        QTest::keyClicks(stepOne->idNumberField()->field(), QString::fromStdString(kPid));
        QTest::mouseClick(stepOne->continueButton(), Qt::LeftButton);
        // QTRY waits for the asynchronous registration to push the OTP page.
        QTRY_COMPARE(module.stack().last(), "EKycOtp");
        typeOtp(qobject_cast<EKycOtp*>(module.top()));
        QTRY_COMPARE(module.stack().last(), "EKycStepThree");

        // Card pictures go straight into the step-three holder rather than through the camera, and
        // each upload moves the road to its review page.
        auto* cards = module.scope()->read<EKycStepThreeNotifier>();
        awaitTask(cards->uploadImageFront(context(), picture()));
        QCOMPARE(module.stack().last(), "EKycStepThreeFrontCameraReview");
        awaitTask(cards->uploadImageBack(context(), picture()));
        QCOMPARE(module.stack().last(), "EKycStepThreeBackCameraReview");

        // The liveness upload needs a real file on disk; five bytes are enough.
        QTemporaryDir dir;
        const QString video = dir.filePath("liveness.mp4");
        QFile file(video);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write("video") == 5);
        file.close();
        auto* liveness = module.scope()->read<EKycStepThreeLivenessNotifier>();
        awaitTask(liveness->uploadVideo(context(), video));
        QTRY_COMPARE(module.stack().last(), "EKycStepFourPointOne");

        auto* stepFour = module.scope()->read<EKycStepFourNotifier>();
        // Lead info is loaded before each submit, so the page holds the record from leadRecord()
        // when it submits.
        awaitTask(stepFour->loadLeadInfo());
        awaitTask(stepFour->submitFourPointOne(context()));
        QTRY_COMPARE(module.stack().last(), "EKycStepFourPointTwo");
        awaitTask(stepFour->loadLeadInfo());
        stepFour->setOpenVelorCard(1);
        stepFour->setOpenVirtualCard(0);
        // The DAO lookup must return the referrer's name before 4.2 is submitted.
        awaitTask(stepFour->getDAO(kReferrerCode));
        QCOMPARE(stepFour->daoName(), QString::fromStdString(kReferrer));
        awaitTask(stepFour->submitFourPointTwo(context()));
        QTRY_COMPARE(module.stack().last(), "EKycStepFourConfirm");
        // Signing asks for a second code, which reopens the OTP page; the same kOtp confirms it.
        awaitTask(stepFour->registerOTPFinalStep(context()));
        QTRY_COMPARE(module.stack().last(), "EKycOtp");
        typeOtp(qobject_cast<EKycOtp*>(module.top()));
        QTRY_COMPARE(module.stack().last(), "EKycSuccess");

        // Every answer was printed, with the values masked in place.
        QVERIFY(log.linesStartingWith("API_REQUEST: ").size() >= 12);
        // All lines are joined, so a value inside any single line is found.
        const QString logged = log.lines().join('\n');
        // The card number 9704361234567890 keeps its first six and last four digits, giving
        // 970436******7890; if it is missing, the whole log is printed.
        QVERIFY2(logged.contains("\"debitCardNumber\":\"970436******7890\""), qPrintable(logged));
        // The 12-digit pid keeps only its last three digits, nine stars then 890; likewise the
        // 10-digit account keeps 456 after seven stars.
        QVERIFY(logged.contains("\"pid\":\"*********890\""));
        QVERIFY(logged.contains("\"accountNumber\":\"*******456\""));
        QVERIFY(log.lines().contains("AAAA: ***"));
        // The picture's 4020 characters are replaced by their count.
        QVERIFY(logged.contains(
            QStringLiteral("\"croppedImage\":\"<%1 bytes>\"").arg(kPicture.size())));
        // No constant may appear in full; the picture is searched by its first 40 characters,
        // because a partial copy would never match the whole string.
        for (const std::string& value : {kPhone,
                                         kPid,
                                         kName,
                                         kNameInCard,
                                         kBirthDate,
                                         kAddress,
                                         kHome,
                                         kCurrentAddress,
                                         kDeliveryAddress,
                                         kCardNumber,
                                         kCif,
                                         kPicture.substr(0, 40),
                                         kSession,
                                         kToken,
                                         kAnswer,
                                         kEmail,
                                         kLogin,
                                         kAccount,
                                         kVirtualAccount,
                                         kIssueDate,
                                         kIssuePlace,
                                         kExpiry,
                                         kSex,
                                         kNationality,
                                         kReferrer}) {
            QVERIFY2(!logged.contains(QString::fromStdString(value)), value.c_str());
        }
        // kOtp is a QString, so it is checked apart from the std::string list.
        QVERIFY(!logged.contains(kOtp));
    }
};

QTEST_MAIN(PersonalDataRoadTest)
#include "personal_data_road_test.moc"
