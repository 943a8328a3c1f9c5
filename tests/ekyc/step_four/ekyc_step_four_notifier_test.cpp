/*
 * Exercises EKycStepFourNotifier against a ModuleHarness's scripted service. It covers loading the
 * lead record and catalogues into the two request models, keeping edits across reloads, clearing
 * unknown codes, validating both forms, and sending 4.1, 4.2, the referrer lookup and the final
 * OTP request. init gives each test a fresh harness with the reload endpoints scripted. load
 * awaits loadLeadInfo, and most tests call it first because the request models are null until a
 * load succeeds. Tests that change the record script a new reload and load again. The stack and
 * toasts show where each submit led.
 */
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>
#include <nlohmann/json.hpp>

#include "ekyc/ekyc_otp/ekyc_otp.h"
#include "ekyc/step_four/ekyc_step_four_notifier.h"
#include "ekyc/step_one/ekyc_step_one_notifier.h"
#include "ekyc/utils/ekyc_config.h"
#include "step_four_fixture.h"
#include "support/api_test_fixture.h"
#include "support/layout_check.h"
#include "support/module_harness.h"

using namespace ekyc;
using namespace service_paths;
using namespace step_four;

namespace {

// Toasts are compared as colour, a colon, then the text, the form toastTexts returns.
const QString kIncomplete = QStringLiteral("red: Vui lòng nhập đầy đủ thông tin");
const QString kCheckAgain = QStringLiteral("dark: Vui lòng kiểm tra lại thông tin đã nhập");
// The two login-name errors: the first is for an empty name, the second for any name that breaks
// the format or falls outside 6 to 50 characters, as the loginNameRule rows show.
const QString kUsernameEmpty = QStringLiteral("Vui lòng nhập tên đăng nhập");
const QString kUsernameFormat = QStringLiteral("Vui lòng nhập đúng định dạng và từ 6 đến 50 ký tự");

// Builds a card-offer payload with count entries, CARD_0, CARD_1 and so on; cards(2) gives the two
// offers that make the choose-card dialog appear.
nlohmann::json cards(int count) {
    nlohmann::json list = nlohmann::json::array();
    for (int i = 0; i < count; ++i) {
        list.push_back({{"cardType", "CARD_" + std::to_string(i)},
                        {"title", "Thẻ " + std::to_string(i)},
                        {"urlImg", "card.png"}});
    }
    return {{"cards", list}};
}

// Stands for the confirmation page, which would load the contract.
platform::Page* newConfirmationStandIn() {
    // A full-screen dialog named confirmation, so after a successful 4.2 submit the stack reads
    // EKycStepOne, confirmation.
    auto* page = new platform::Page(platform::PageKind::FullscreenDialog);
    page->setObjectName("confirmation");
    return page;
}

}  // namespace

class EKycStepFourNotifierTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        module_ = std::make_unique<ModuleHarness>();
        // scriptReload scripts every endpoint load uses, so load succeeds unless a test scripts
        // otherwise.
        scriptReload(module_->service());
    }

    void cleanup() { module_.reset(); }

    void loadMakesBothRequestsFromTheRecord() {
        // The spy must exist before load, because changed fires during the load.
        QSignalSpy notified(holder(), &platform::ChangeNotifier::changed);
        QVERIFY(!holder()->fourPointOneRequestModel());
        load();

        QVERIFY(holder()->isLeadInfoLoaded());
        QVERIFY(!notified.isEmpty());
        QCOMPARE(holder()->provinceInfos().size(), 2);
        QCOMPARE(holder()->provinceInfos().first().districtsInfos.size(), 2);
        QCOMPARE(holder()->leadInfoResponseModel()->data.accountNumber, "1900123456");
        // Both models serialise to the fixture's expected JSON, which fixes every field a load
        // fills.
        QCOMPARE(holder()->fourPointOneRequestModel()->toJson(), kLoadedFourPointOne);
        QCOMPARE(holder()->fourPointTwoRequestModel()->toJson(), kLoadedFourPointTwo);
        // The branch choosers get the catalogue asked for with branches.
        QCOMPARE(holder()->branchProvinceInfos().first().districtsInfos.first().branchInfos.size(),
                 1);
        // The catalogue for the address pickers came without branches.
        QVERIFY(holder()->provinceInfos().first().districtsInfos.first().branchInfos.isEmpty());
    }

    void deliveryAndLoginNameFollowTheRecord_data() {
        QTest::addColumn<bool>("isUseCurAddress");
        QTest::addColumn<QString>("userName");
        QTest::addColumn<bool>("nameExists");
        QTest::addColumn<QString>("delivery");
        QTest::addColumn<QString>("sentName");
        QTest::addColumn<bool>("editable");
        // Delivery is P-HN when the record's isUseCurAddress is true and P-HCM when it is false.
        // The own name is sent only when isQemUserNamelExist is true; otherwise the phone takes
        // its place. The field stays editable unless the name is empty and the flag is false.
        QTest::newRow("permanent, own name") << true << "nguyenvana" << true << "P-HN"
                                             << "nguyenvana" << true;
        QTest::newRow("current, phone") << false << "nguyenvana" << false << "P-HCM"
                                        << "0912345678" << true;
        QTest::newRow("no name, phone") << false << "" << false << "P-HCM"
                                        << "0912345678" << false;
        // Nothing to send: the field must take one.
        QTest::newRow("no name, exists") << true << "" << true << "P-HN"
                                         << "" << true;
    }

    void deliveryAndLoginNameFollowTheRecord() {
        QFETCH(bool, isUseCurAddress);
        QFETCH(QString, userName);
        QFETCH(bool, nameExists);
        QFETCH(QString, delivery);
        QFETCH(QString, sentName);
        QFETCH(bool, editable);
        nlohmann::json record = leadRecord();
        record["isUseCurAddress"] = isUseCurAddress;
        record["userNameRegisterTiv"] = userName.toStdString();
        record["isQemUserNamelExist"] = nameExists;
        // The changed record replaces the default one before this load.
        scriptReload(module_->service(), record);
        load();

        QCOMPARE(holder()->fourPointTwoRequestModel()->receiveAtHomeProvinceCode, delivery);
        QCOMPARE(holder()->fourPointTwoRequestModel()->userNameRegisterTiv, sentName);
        QCOMPARE(holder()->shouldEnableUserNameRegisterTiv(), editable);
    }

    void aReloadKeepsTheCustomersAnswers_data() {
        QTest::addColumn<QString>("phone");
        QTest::addColumn<bool>("kept");
        // The lead is told apart by phone: the same phone keeps the edits, and another phone takes
        // the new record's values.
        QTest::newRow("same lead") << "0912345678" << true;
        QTest::newRow("another lead") << "0987654321" << false;
    }

    void aReloadKeepsTheCustomersAnswers() {
        QFETCH(QString, phone);
        QFETCH(bool, kept);
        load();
        // Unticks the use-permanent-address box, which the holder keeps itself rather than in a
        // model.
        holder()->checkUsePermantAddressAsCurrentAddress();
        holder()->setSelectedUsesIndex(3);
        auto* one = holder()->fourPointOneRequestModel();
        one->isUSCitizen = true;
        one->uses = "INTERNATIONAL_PAYMENT";
        one->residentialAddress = "edited";
        holder()->fourPointTwoRequestModel()->emailRegisterTiv = "edited@x.vn";
        // 1 declines the debit card; after the reload this shows as isRegisterCard false and an
        // empty cardRegister.
        holder()->setOpenVelorCard(1);
        nlohmann::json record = leadRecord();
        record["phone"] = phone.toStdString();
        // What the customer left alone follows the new record.
        record["currentAddress"] = "8 Đồng Khởi";
        record["daoCode"] = "D002";
        scriptReload(module_->service(), record);
        load();

        one = holder()->fourPointOneRequestModel();
        auto* two = holder()->fourPointTwoRequestModel();
        QCOMPARE(one->isUSCitizen, kept);
        // The values not kept are the defaults of the fixture's record.
        QCOMPARE(one->residentialAddress, kept ? "edited" : "12 Phố Huế");
        QCOMPARE(two->emailRegisterTiv, kept ? "edited@x.vn" : "a@kestal.vn");
        QCOMPARE(one->uses, kept ? "INTERNATIONAL_PAYMENT" : "SALARY");
        QCOMPARE(holder()->selectedUsesIndex(), kept ? 3 : 1);
        QCOMPARE(one->currentAddress, "8 Đồng Khởi");
        QCOMPARE(two->daoCode, "D002");
        // The answers the holder keeps itself, shown by the pages, reach the requests either way.
        QVERIFY(!holder()->usePermantAddressAsCurrentAddress());
        QVERIFY(!one->isUseCurAddress);
        QVERIFY(!two->isRegisterCard);
        QCOMPARE(two->cardRegister, QString());
        QVERIFY(!two->isRegisterCardVirtual);
    }

    // Each row fails one catalogue request, kNoBranch or kWithBranch, on a first load or on a
    // reload after a good load, and gives the single toast expected.
    void aFailedCatalogueIsAFailedLoad_data() {
        QTest::addColumn<QString>("target");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("reload");
        QTest::addColumn<QString>("toast");
        const QByteArray failed =
            envelope("FAIL", nullptr, {}, {.message = "Danh mục đang được cập nhật"});
        const QByteArray empty = envelope("SUCCESS", {{"provinceInfos", nlohmann::json::array()}});
        const QString httpError = QStringLiteral("dark: Đã có lỗi xảy ra vui lòng thử lại sau");
        const QString serviceMessage = QStringLiteral("red: Danh mục đang được cập nhật");
        const QString generic = QStringLiteral("red: Có lỗi xảy ra, vui lòng thử lại sau");
        // The endpoint's toast tells of the error status; the load adds none.
        QTest::newRow("500, first load")
            << kNoBranch << 500 << QByteArray("{}") << false << httpError;
        QTest::newRow("FAIL, first load") << kNoBranch << 200 << failed << false << serviceMessage;
        QTest::newRow("empty, first load") << kNoBranch << 200 << empty << false << generic;
        QTest::newRow("500, reload") << kNoBranch << 500 << QByteArray("{}") << true << httpError;
        QTest::newRow("FAIL, reload") << kNoBranch << 200 << failed << true << serviceMessage;
        QTest::newRow("empty, reload") << kNoBranch << 200 << empty << true << generic;
        QTest::newRow("branches FAIL, reload")
            << kWithBranch << 200 << failed << true << serviceMessage;
        QTest::newRow("branches empty, first load")
            << kWithBranch << 200 << empty << false << generic;
    }

    void aFailedCatalogueIsAFailedLoad() {
        QFETCH(QString, target);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, reload);
        QFETCH(QString, toast);
        if (reload) {
            load();
        }
        // Joins the JSON of both models, using empty text for a null one, so before and after
        // compare as one string even on a first load.
        const auto requests = [this] {
            const auto* one = holder()->fourPointOneRequestModel();
            const auto* two = holder()->fourPointTwoRequestModel();
            return (one ? one->toJson() : QString()) + (two ? two->toJson() : QString());
        };
        const QString before = requests();
        // loadCount rises only on a successful load; the failed load below leaves it unchanged.
        const int loads = holder()->loadCount();
        module_->service().script(target, status, body);
        load();

        QCOMPARE(module_->toastTexts(), QStringList{toast});
        // A failed reload keeps the earlier loaded state; a failed first load leaves the holder
        // unloaded.
        QCOMPARE(holder()->isLeadInfoLoaded(), reload);
        QCOMPARE(holder()->loadCount(), loads);
        // Requests made from a record without the catalogue to check its codes against would
        // send codes nobody can see; those of the last load stand, codes and all.
        QCOMPARE(requests(), before);
        // The catalogue of the last good load stays: two provinces after a reload, none on a first
        // load.
        QCOMPARE(holder()->provinceInfos().size(), reload ? 2 : 0);

        // "Tiếp tục" loads again instead of sending; once the catalogue has come it sends.
        scriptReload(module_->service());
        awaitTask(holder()->submitFourPointOne(context()));
        QVERIFY(module_->service().requestsTo(kFourPointOne).isEmpty());
        QCOMPARE(holder()->loadCount(), loads + 1);
        QCOMPARE(holder()->fourPointOneRequestModel()->toJson(), kLoadedFourPointOne);
        // The second press, after a good load, sends exactly one 4.1 request.
        awaitTask(holder()->submitFourPointOne(context()));
        QCOMPARE(module_->service().requestsTo(kFourPointOne).size(), 1);
    }

    void codesTheCatalogueDoesNotHoldAreCleared_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("residential");
        QTest::addColumn<QString>("delivery");
        QTest::addColumn<QString>("branch");
        // The record's default residential address, left whole when only the branch code changes.
        const QString whole = "P-HN D-HN-1 W-HN-1";
        QTest::newRow("held") << "residentialWardCode"
                              << "W-HN-2"
                              << "P-HN D-HN-1 W-HN-2"
                              << "P-HN D-HN-1 W-HN-2"
                              << "B-1";
        // Each row sets one record code and gives the expected residential and delivery codes
        // joined by spaces, plus the branch. A level the catalogue lacks is cleared along with
        // every level below it. District gone gives P-HN and two empty parts. Delivery mirrors
        // residential in every row.
        QTest::newRow("ward gone") << "residentialWardCode"
                                   << "W-GONE"
                                   << "P-HN D-HN-1 "
                                   << "P-HN D-HN-1 "
                                   << "B-1";
        // A ward of another district is not a ward of this one.
        QTest::newRow("ward elsewhere") << "residentialWardCode"
                                        << "W-HCM-1"
                                        << "P-HN D-HN-1 "
                                        << "P-HN D-HN-1 "
                                        << "B-1";
        QTest::newRow("district gone") << "residentialDistrictCode"
                                       << "D-GONE"
                                       << "P-HN  "
                                       << "P-HN  "
                                       << "B-1";
        QTest::newRow("province gone") << "residentialProvinceCode"
                                       << "P-GONE"
                                       << "  "
                                       << "  "
                                       << "B-1";
        QTest::newRow("branch gone") << "receiveCardBranchCode"
                                     << "B-GONE" << whole << whole << "";
    }

    void codesTheCatalogueDoesNotHoldAreCleared() {
        QFETCH(QString, key);
        QFETCH(QString, code);
        nlohmann::json record = leadRecord();
        record[key.toStdString()] = code.toStdString();
        scriptReload(module_->service(), record);
        load();
        const auto* one = holder()->fourPointOneRequestModel();
        const auto* two = holder()->fourPointTwoRequestModel();
        // QTEST compares against the data column of that name.
        QTEST(QStringList({one->residentialProvinceCode, one->residentialDistrictCode,
                           one->residentialWardCode})
                  .join(' '),
              "residential");
        QTEST(QStringList({two->receiveAtHomeProvinceCode, two->receiveAtHomeDistrictCode,
                           two->receiveAtHomeWardsCode})
                  .join(' '),
              "delivery");
        QTEST(two->receiveCardBranchCode, "branch");
        // A cleared level goes with its name.
        QCOMPARE(one->residentialWard.isEmpty(), one->residentialWardCode.isEmpty());
        QCOMPARE(one->residentialProvince.isEmpty(), one->residentialProvinceCode.isEmpty());
    }

    // The block that asks the question shows the first one for a code it does not offer; without
    // a debit card it is not shown, and the record's code is sent as it is.
    void theSecurityQuestionIsSentAsShown_data() {
        QTest::addColumn<QString>("recorded");
        QTest::addColumn<int>("velor");
        QTest::addColumn<QString>("sent");
        // velor 0 wants the debit card and 1 declines it. When the card is wanted, SQS is sent as
        // it is, while an empty or unknown code becomes SQM, the first question. When it is
        // declined, the recorded code goes out unchanged, even when empty.
        QTest::newRow("empty, card wanted") << "" << 0 << "SQM";
        QTest::newRow("empty, card declined") << "" << 1 << "";
        QTest::newRow("SQS, card wanted") << "SQS" << 0 << "SQS";
        QTest::newRow("SQS, card declined") << "SQS" << 1 << "SQS";
        QTest::newRow("unknown, card wanted") << "SQX" << 0 << "SQM";
        QTest::newRow("unknown, card declined") << "SQX" << 1 << "SQX";
    }

    void theSecurityQuestionIsSentAsShown() {
        QFETCH(QString, recorded);
        QFETCH(int, velor);
        nlohmann::json record = leadRecord();
        record["secretQuestion"] = recorded.toStdString();
        scriptReload(module_->service(), record);
        load();
        // After load the model holds the recorded code unchanged, even an unknown one.
        QCOMPARE(holder()->fourPointTwoRequestModel()->secretQuestion, recorded);
        // One offer lets getListCards fill cardRegister with CARD_0, so the wanted-card rows have
        // a card to register.
        module_->service().script(kCardInfo, 200, envelope("SUCCESS", cards(1)));
        awaitTask(holder()->getListCards());
        module_->service().script(kFourPointTwo, 200, envelope("SUCCESS"));
        holder()->setConfirmPage(newConfirmationStandIn);
        holder()->setOpenVelorCard(velor);
        holder()->setOpenVirtualCard(1);
        awaitTask(holder()->submitFourPointTwo(context()));

        const auto sent = module_->service().requestsTo(kFourPointTwo);
        QCOMPARE(sent.size(), 1);
        const auto body = nlohmann::json::parse(sent.first().body.toStdString());
        // The sent value is read from the request body, not from the model.
        QTEST(QString::fromStdString(body.at("secretQuestion").get<std::string>()), "sent");
        // What the customer did not pick stays as the record holds it.
        QCOMPARE(holder()->fourPointTwoRequestModel()->secretQuestion, recorded);
    }

    void fourPointOneNeedsEveryAddressCode_data() {
        QTest::addColumn<bool>("useResidential");
        QTest::addColumn<QString>("emptied");
        QTest::addColumn<bool>("valid");
        // When ticked, the current address is not checked, so an empty current code or a blank
        // current street still passes, while every residential level and the street must be
        // filled. When unticked, the current province, ward and street count too.
        QTest::newRow("ticked, complete") << true << "" << true;
        QTest::newRow("ticked, no current codes") << true << "currentWardCode" << true;
        QTest::newRow("ticked, no residential ward") << true << "residentialWardCode" << false;
        QTest::newRow("ticked, no residential district")
            << true << "residentialDistrictCode" << false;
        QTest::newRow("unticked, complete") << false << "" << true;
        QTest::newRow("unticked, no current province") << false << "currentProvinceCode" << false;
        QTest::newRow("unticked, no current ward") << false << "currentWardCode" << false;
        QTest::newRow("ticked, no residential street") << true << "residentialAddress" << false;
        QTest::newRow("ticked, blank current street") << true << "currentAddress" << true;
        QTest::newRow("unticked, blank current street") << false << "currentAddress" << false;
    }

    void fourPointOneNeedsEveryAddressCode() {
        QFETCH(bool, useResidential);
        QFETCH(QString, emptied);
        QFETCH(bool, valid);
        // Before any load there is no model, and validation fails.
        QVERIFY(!holder()->validateFourPointOne());
        load();
        if (!useResidential) {
            holder()->checkUsePermantAddressAsCurrentAddress();
        }
        auto* r = holder()->fourPointOneRequestModel();
        if (emptied == "residentialWardCode") {
            r->residentialWardCode.clear();
        } else if (emptied == "residentialDistrictCode") {
            r->residentialDistrictCode.clear();
        } else if (emptied == "currentProvinceCode") {
            r->currentProvinceCode.clear();
        } else if (emptied == "currentWardCode") {
            r->currentWardCode.clear();
        } else if (emptied == "residentialAddress") {
            r->residentialAddress.clear();
        } else if (emptied == "currentAddress") {
            // Spaces only, so the check must trim rather than just test for empty.
            r->currentAddress = "  ";
        }
        QCOMPARE(holder()->validateFourPointOne(), valid);
    }

    void submitFourPointOneSendsTheRequestAndOpensPageTwo() {
        load();
        auto* r = holder()->fourPointOneRequestModel();
        r->gender = "1";
        r->isUSCitizen = true;
        r->uses = "CASH_FLOW";
        // The expected body is taken before sending, so the comparison shows the model was sent
        // exactly as it stood.
        const QString body = r->toJson();
        // The 300 ms delay keeps the first request out while the second press runs.
        module_->service().script(kFourPointOne, 200, envelope("SUCCESS"), 300);
        auto task = holder()->submitFourPointOne(context());
        QVERIFY(holder()->isLoading());
        // A second press while the first is out sends nothing more.
        awaitTask(holder()->submitFourPointOne(context()));
        awaitTask(std::move(task));

        const auto sent = module_->service().requestsTo(kFourPointOne);
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.first().method, "POST");
        QCOMPARE(QString::fromUtf8(sent.first().body), body);
        // gender is sent as text and isUSCitizen as a JSON boolean, in that order.
        QVERIFY(body.contains(QStringLiteral("\"gender\":\"1\",\"isUSCitizen\":true")));
        // Success pushes page 4.2 over step one.
        QCOMPARE(module_->stack(), (QStringList{"EKycStepOne", "EKycStepFourPointTwo"}));
        QVERIFY(!holder()->isLoading());
    }

    void submitFourPointOneStaysOnFailures_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("toast");
        // A FAIL envelope shows the service's message in red; a 500 shows the generic dark toast.
        QTest::newRow("FAIL") << 200 << envelope("FAIL", nullptr, {}, {.message = "Sai thông tin"})
                              << "red: Sai thông tin";
        QTest::newRow("500") << 500 << QByteArray("{}")
                             << "dark: Đã có lỗi xảy ra vui lòng thử lại sau";
    }

    void submitFourPointOneStaysOnFailures() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, toast);
        load();
        module_->service().script(kFourPointOne, status, body);
        awaitTask(holder()->submitFourPointOne(context()));

        // Either failure leaves only step one on the stack and turns loading off.
        QCOMPARE(module_->stack(), QStringList{"EKycStepOne"});
        QVERIFY(!holder()->isLoading());
        QVERIFY(module_->toastTexts().contains(toast));
    }

    void anIncompleteFourPointOneIsNotSent() {
        // Before the record has come the press asks for it again.
        awaitTask(holder()->submitFourPointOne(context()));
        // That first press loaded the record and showed no toast.
        QVERIFY(holder()->isLeadInfoLoaded());
        QVERIFY(module_->toastTexts().isEmpty());
        QSignalSpy refused(holder(), &EKycStepFourNotifier::refused);
        // Unticking makes the current address count, so clearing its district then fails the
        // check.
        holder()->checkUsePermantAddressAsCurrentAddress();
        holder()->fourPointOneRequestModel()->currentDistrictCode.clear();
        awaitTask(holder()->submitFourPointOne(context()));

        QCOMPARE(module_->toastTexts(), QStringList{kIncomplete});
        QCOMPARE(refused.size(), 1);
        // isFourPointOneChecked turns true along with the refused signal and the toast.
        QVERIFY(holder()->isFourPointOneChecked());
        QVERIFY(module_->service().requestsTo(kFourPointOne).isEmpty());
        QVERIFY(!holder()->isLoading());
    }

    void loginNameRule_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QString>("error");
        // a.b_@- passes, so dots, underscores, at signs and hyphens are allowed. A blank, a letter
        // with a diacritic, or a trailing newline fails, so the pattern must hold over the whole
        // string and not just up to a final line break.
        QTest::newRow("six allowed") << "a.b_@-" << true << "";
        QTest::newRow("fifty") << QString(50, 'x') << true << "";
        QTest::newRow("five") << "abcde" << false << kUsernameFormat;
        QTest::newRow("fifty-one") << QString(51, 'x') << false << kUsernameFormat;
        QTest::newRow("blank inside") << "abc def" << false << kUsernameFormat;
        QTest::newRow("diacritic") << "nguyễnvăn" << false << kUsernameFormat;
        QTest::newRow("trailing newline") << "abcdefg\n" << false << kUsernameFormat;
        QTest::newRow("empty") << "" << false << kUsernameEmpty;
    }

    void loginNameRule() {
        QFETCH(QString, name);
        QFETCH(bool, valid);
        QFETCH(QString, error);
        load();
        holder()->fourPointTwoRequestModel()->userNameRegisterTiv = name;
        // The spy is attached after load, so it counts only what validateUsernameTIV emits:
        // exactly one change, whether or not the name passes.
        QSignalSpy notified(holder(), &platform::ChangeNotifier::changed);
        QCOMPARE(holder()->validateUsernameTIV(), valid);
        QCOMPARE(holder()->usernameError(), error);
        QCOMPARE(notified.size(), 1);
    }

    void emailRule_data() {
        QTest::addColumn<QString>("email");
        QTest::addColumn<bool>("valid");
        // The check matches from the start only: a leading blank fails, while a trailing word
        // passes and a sub-domain address passes on its first labels. The domain takes letters and
        // digits but no hyphen, needs a dot, fails on a doubled dot, and fails on a last part made
        // of digits.
        QTest::newRow("plain") << "an.nguyen@kestal.vn" << true;
        QTest::newRow("comma in local part") << "an,nguyen@kestal.vn" << true;
        QTest::newRow("trailing word") << "an@kestal.vn more" << true;
        QTest::newRow("digits in domain") << "an@k3stal.com" << true;
        QTest::newRow("no dot after at") << "an@kestal" << false;
        QTest::newRow("hyphen in domain") << "an@kes-tal.vn" << false;
        QTest::newRow("doubled dot") << "an@kestal..vn" << false;
        QTest::newRow("subdomain passes by its beginning") << "an@mail.kestal.vn" << true;
        QTest::newRow("digit ending") << "an@kestal.123" << false;
        QTest::newRow("no local part") << "@kestal.vn" << false;
        QTest::newRow("leading blank") << " an@kestal.vn" << false;
    }

    void emailRule() {
        QFETCH(QString, email);
        QFETCH(bool, valid);
        QCOMPARE(EKycStepFourNotifier::isEmailValid(email), valid);
    }

    void fourPointTwoErrors_data() {
        QTest::addColumn<QString>("userName");
        QTest::addColumn<QString>("email");
        QTest::addColumn<int>("velor");
        QTest::addColumn<int>("virtualCard");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QString>("usernameError");
        QTest::addColumn<QString>("emailError");
        QTest::addColumn<QString>("cardError");
        QTest::addColumn<QString>("virtualError");
        QTest::addColumn<QString>("answerError");
        const QString card = QStringLiteral("Quý khách vui lòng lựa chọn mở thẻ hoặc không");
        const QString virtualCard =
            QStringLiteral("Quý khách vui lòng lựa chọn mở thẻ phi vật lý (Thẻ ảo) hoặc không");
        const QString answer = QStringLiteral("Vui lòng nhập câu trả lời");
        // The inputs are the login name, the email, velor, the virtual-card choice and the answer,
        // followed by the expected validity and five field errors; -1 means nothing chosen. The
        // answer error appears in the row that wants both cards and gives no answer. With velor 1,
        // a virtual-card choice of -1 is still valid.
        QTest::newRow("nothing answered")
            << ""
            << "" << -1 << -1 << "" << false << kUsernameEmpty << "Vui lòng nhập địa chỉ email"
            << card << virtualCard << "";
        QTest::newRow("only virtual answered") << "nguyenvana"
                                               << "bad@mail" << -1 << 1 << "" << false << ""
                                               << "Địa chỉ email không hợp lệ" << card << ""
                                               << "";
        QTest::newRow("card wanted, no answer") << "nguyenvana"
                                                << "a@kestal.vn" << 0 << 0 << "" << false << ""
                                                << ""
                                                << ""
                                                << "" << answer;
        // The page hides the virtual-card question once the debit card is declined.
        QTest::newRow("card declined, virtual question hidden")
            << "nguyenvana"
            << "a@kestal.vn" << 1 << -1 << "" << true << ""
            << ""
            << ""
            << ""
            << "";
        QTest::newRow("card declined, no answer needed")
            << "nguyenvana"
            << "a@kestal.vn" << 1 << 1 << "" << true << ""
            << ""
            << ""
            << ""
            << "";
        QTest::newRow("short name")
            << "abc"
            << "a@kestal.vn" << 0 << 1 << "Lan" << false << kUsernameFormat << ""
            << ""
            << ""
            << "";
    }

    void fourPointTwoErrors() {
        QFETCH(QString, userName);
        QFETCH(QString, email);
        QFETCH(int, velor);
        QFETCH(int, virtualCard);
        QFETCH(QString, answer);
        QFETCH(bool, valid);
        load();
        // One offer fills cardRegister, so no card error comes from a missing card.
        module_->service().script(kCardInfo, 200, envelope("SUCCESS", cards(1)));
        awaitTask(holder()->getListCards());
        auto* r = holder()->fourPointTwoRequestModel();
        r->userNameRegisterTiv = userName;
        r->emailRegisterTiv = email;
        r->answerQuestion = answer;
        holder()->setOpenVelorCard(velor);
        holder()->setOpenVirtualCard(virtualCard);

        QCOMPARE(holder()->validateFourPointTwo(context()), valid);
        QTEST(holder()->usernameError(), "usernameError");
        QTEST(holder()->emailError(), "emailError");
        QTEST(holder()->errCardRegister(), "cardError");
        QTEST(holder()->errorVirtualCard(), "virtualError");
        QTEST(holder()->answerError(), "answerError");
        // Any invalid form adds the one dark check-again toast; a valid form adds none.
        QCOMPARE(module_->toastTexts(), valid ? QStringList{} : QStringList{kCheckAgain});
    }

    void severalOffersNeedAChosenCard_data() {
        QTest::addColumn<int>("offers");
        QTest::addColumn<bool>("dialog");
        QTest::newRow("two offers") << 2 << true;
        QTest::newRow("one offer") << 1 << false;
    }

    void severalOffersNeedAChosenCard() {
        QFETCH(int, offers);
        QFETCH(bool, dialog);
        load();
        module_->service().script(kCardInfo, 200, envelope("SUCCESS", cards(offers)));
        awaitTask(holder()->getListCards());
        QCOMPARE(holder()->fourPointTwoRequestModel()->cardRegister, "CARD_0");
        // With no card chosen, the holder must deal with the offers itself during validation.
        holder()->fourPointTwoRequestModel()->cardRegister.clear();
        // Delivered at the record's branch.
        holder()->fourPointTwoRequestModel()->isReceiveAtHome = false;
        holder()->setOpenVelorCard(0);
        holder()->setOpenVirtualCard(0);

        // With one offer, validation passes despite the cleared card; with two, it fails and the
        // choose-card dialog is on top.
        QCOMPARE(holder()->validateFourPointTwo(context()), !dialog);
        QCOMPARE(module_->top()->objectName() == "alert_dialog_choose_card", dialog);
        if (dialog) {
            QVERIFY_LAYOUT(module_->checkLayoutAndSave("step_four_choose_card_dialog.png"));
        }
    }

    void aWantedCardWithoutOffersIsRefusedAndTheOffersAskedAgain() {
        load();
        module_->service().script(kCardInfo, 200, envelope("SUCCESS", cards(0)));
        awaitTask(holder()->getListCards());
        QVERIFY(holder()->listCards().isEmpty());
        // No offer holds the recorded card.
        QCOMPARE(holder()->fourPointTwoRequestModel()->cardRegister, QString());
        holder()->setOpenVelorCard(0);
        holder()->setOpenVirtualCard(1);
        // The next offer request will return one card.
        module_->service().script(kCardInfo, 200, envelope("SUCCESS", cards(1)));
        // A card wanted with no offers is refused with an error and starts a new offer request; no
        // 4.2 request goes out.
        awaitTask(holder()->submitFourPointTwo(context()));

        QCOMPARE(holder()->errCardRegister(), "Vui lòng chọn một loại thẻ");
        QVERIFY(module_->service().requestsTo(kFourPointTwo).isEmpty());
        // QTRY because the offers arrive after the submit; once they come, CARD_0 is chosen and
        // the error clears.
        QTRY_COMPARE(holder()->listCards().size(), 1);
        QCOMPARE(holder()->fourPointTwoRequestModel()->cardRegister, "CARD_0");
        QCOMPARE(holder()->errCardRegister(), QString());
    }

    void aReloadKeepsAnAddressWhole_data() {
        QTest::addColumn<bool>("edited");
        QTest::addColumn<QString>("delivery");
        // An edited delivery ward keeps its whole address, province and district included, across
        // a reload; an untouched address follows the record's new residential codes at all three
        // levels.
        QTest::newRow("edited, kept") << true << "P-HN D-HN-1 W-HN-2";
        QTest::newRow("untouched, replaced") << false << "P-HCM D-HCM-1 W-HCM-1";
    }

    void aReloadKeepsAnAddressWhole() {
        QFETCH(bool, edited);
        load();
        if (edited) {
            auto* r = holder()->fourPointTwoRequestModel();
            r->receiveAtHomeWardsCode = "W-HN-2";
            // The ward's name is set together with its code, as the address picker would set them.
            r->receiveAtHomeWards = "Phường Đồng Nhân";
        }
        // The service now holds another permanent address.
        nlohmann::json record = leadRecord();
        record["residentialProvinceCode"] = "P-HCM";
        record["residentialDistrictCode"] = "D-HCM-1";
        record["residentialWardCode"] = "W-HCM-1";
        scriptReload(module_->service(), record);
        load();
        const auto* r = holder()->fourPointTwoRequestModel();
        QTEST(QStringList({r->receiveAtHomeProvinceCode, r->receiveAtHomeDistrictCode,
                           r->receiveAtHomeWardsCode})
                  .join(' '),
              "delivery");
    }

    void theLoginFieldFollowsTheRecordOnly() {
        nlohmann::json record = leadRecord();
        record["userNameRegisterTiv"] = "";
        scriptReload(module_->service(), record);
        load();
        QVERIFY(holder()->shouldEnableUserNameRegisterTiv());
        holder()->fourPointTwoRequestModel()->userNameRegisterTiv = "typed";
        // Reloading the same record keeps the typed name and leaves the field editable, so
        // editability follows the record and not what was typed.
        load();
        QCOMPARE(holder()->fourPointTwoRequestModel()->userNameRegisterTiv, "typed");
        QVERIFY(holder()->shouldEnableUserNameRegisterTiv());
    }

    void referrerLookup_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<bool>("lookedUp");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("error");
        const QByteArray found = envelope("SUCCESS", {{"name", "Trần Thị B"}});
        // Codes of four and six characters are looked up, while three and seven are not. In every
        // row the earlier OLD1 name goes when the code changes, and the typed code is stored both
        // as input and in the 4.2 model.
        QTest::newRow("four") << "A1B2" << found << true << "Trần Thị B"
                              << "";
        QTest::newRow("six") << "A1B2C3" << found << true << "Trần Thị B"
                             << "";
        // The name of another code goes with the change.
        QTest::newRow("three") << "A1B" << found << false << ""
                               << "";
        QTest::newRow("seven") << "A1B2C3D" << found << false << ""
                               << "";
        QTest::newRow("no name") << "A1B2" << envelope("FAIL", nlohmann::json::object()) << true
                                 << ""
                                 << "Mã DAO Không chính xác";
        QTest::newRow("query characters") << "A&b#" << found << true << "Trần Thị B"
                                          << "";
    }

    void referrerLookup() {
        QFETCH(QString, code);
        QFETCH(QByteArray, answer);
        QFETCH(bool, lookedUp);
        QFETCH(QString, name);
        QFETCH(QString, error);
        load();
        // Codes go into the path percent-encoded, so A&b# is scripted as A%26b%23 and cannot split
        // the URL.
        const QString target = kDaoPrefix + QString::fromLatin1(QUrl::toPercentEncoding(code));
        module_->service().script(kDaoPrefix + "OLD1", 200, envelope("SUCCESS", {{"name", "Cũ"}}));
        module_->service().script(target, 200, answer);
        // OLD1 is looked up first, so every row starts with a name that the second code must
        // replace or clear.
        awaitTask(holder()->getDAO("OLD1"));
        awaitTask(holder()->getDAO(code));

        QCOMPARE(module_->service().requestsTo(target).size(), lookedUp ? 1 : 0);
        QCOMPARE(holder()->daoName(), name);
        QCOMPARE(holder()->daoError(), error);
        QCOMPARE(holder()->daoCodeInput(), code);
        QCOMPARE(holder()->fourPointTwoRequestModel()->daoCode, code);
    }

    void anAnswerForACodeNoLongerTypedIsDropped() {
        load();
        // AB12 answers after 600 ms and CD34 at once, so the late AB12 answer arrives after CD34's
        // and must not overwrite it.
        module_->service().script(kDaoPrefix + "AB12", 200,
                                  envelope("SUCCESS", {{"name", "Trần Thị B"}}), 600);
        module_->service().script(kDaoPrefix + "CD34", 200,
                                  envelope("SUCCESS", {{"name", "Phạm Văn D"}}));
        auto slow = holder()->getDAO("AB12");
        awaitTask(holder()->getDAO("CD34"));
        awaitTask(std::move(slow));
        QCOMPARE(holder()->daoName(), "Phạm Văn D");
        QCOMPARE(holder()->fourPointTwoRequestModel()->daoCode, "CD34");
        // No lookup is pending, because the current code already has its answer.
        QVERIFY(!holder()->isDaoLookupNeeded());
    }

    // Only an answer that the service knows no such referrer refuses the form; a lookup that got
    // no answer refuses nothing, and the code goes without a name.
    void onlyAnUnknownReferrerIsRefused_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<int>("delayMs");
        QTest::addColumn<bool>("sent");
        QTest::addColumn<QString>("error");
        QTest::newRow("unknown") << 200 << envelope("FAIL", nlohmann::json::object()) << 0 << false
                                 << "Mã DAO Không chính xác";
        QTest::newRow("found") << 200 << envelope("SUCCESS", {{"name", "Trần Thị B"}}) << 0 << true
                               << "";
        QTest::newRow("500") << 500 << QByteArray("{}") << 0 << true << "";
        QTest::newRow("not JSON") << 200 << QByteArray("<html>busy</html>") << 0 << true << "";
        // A 5000 ms delay is longer than the 300 ms timeout set below, so the lookup gives up
        // before the answer comes.
        QTest::newRow("no answer in time")
            << 200 << envelope("SUCCESS", {{"name", "Trần Thị B"}}) << 5000 << true << "";
    }

    void onlyAnUnknownReferrerIsRefused() {
        QFETCH(int, status);
        QFETCH(QByteArray, answer);
        QFETCH(int, delayMs);
        QFETCH(bool, sent);
        QFETCH(QString, error);
        // The guard puts the timeout back to 30000 ms however the test ends, so the short limit
        // does not carry into later tests.
        const auto restore = qScopeGuard([] { EKycConfig::setRequestTimeoutMs(30000); });
        load();
        module_->service().script(kDaoPrefix + "ZZ99", status, answer, delayMs);
        module_->service().script(kFourPointTwo, 200, envelope("SUCCESS"));
        holder()->setConfirmPage(newConfirmationStandIn);
        holder()->setOpenVelorCard(1);
        holder()->setOpenVirtualCard(1);
        // The code is only typed, not looked up, so the submit itself must run the lookup, which
        // makes the single ZZ99 request.
        holder()->setDaoCodeInput("ZZ99");
        EKycConfig::setRequestTimeoutMs(300);
        awaitTask(holder()->submitFourPointTwo(context()));

        QCOMPARE(module_->service().requestsTo(kDaoPrefix + "ZZ99").size(), 1);
        QCOMPARE(holder()->daoError(), error);
        const auto bodies = module_->service().requestsTo(kFourPointTwo);
        QCOMPARE(bodies.size(), sent ? 1 : 0);
        if (sent) {
            QVERIFY(bodies.first().body.contains(R"("daoCode":"ZZ99")"));
            // When sent, the body carries the code and the confirmation page opens.
            QCOMPARE(module_->stack(), (QStringList{"EKycStepOne", "confirmation"}));
        }
        QVERIFY(!holder()->isLoading());
    }

    void submitFourPointTwoSendsTheRequestAndOpensTheConfirmation() {
        load();
        holder()->setConfirmPage(newConfirmationStandIn);
        holder()->setOpenVelorCard(1);
        holder()->setOpenVirtualCard(0);
        auto* r = holder()->fourPointTwoRequestModel();
        r->isRegisterCard = false;
        r->isRegisterCardVirtual = true;
        r->receiveCardBranchCode = "B-1";
        // Taken before sending, so the sent body must match the model exactly.
        const QString body = r->toJson();
        module_->service().script(kFourPointTwo, 200, envelope("SUCCESS"), 300);
        auto task = holder()->submitFourPointTwo(context());
        QVERIFY(holder()->isLoading());
        // A second press while the first is out sends nothing.
        awaitTask(holder()->submitFourPointTwo(context()));
        awaitTask(std::move(task));

        const auto sent = module_->service().requestsTo(kFourPointTwo);
        QCOMPARE(sent.size(), 1);
        QCOMPARE(QString::fromUtf8(sent.first().body), body);
        QVERIFY(body.contains(QStringLiteral("\"receiveCardBranchCode\":\"B-1\"")));
        QCOMPARE(module_->stack(), (QStringList{"EKycStepOne", "confirmation"}));
        QVERIFY(!holder()->isLoading());
    }

    void submitFourPointTwoFailures() {
        load();
        // With no card choices made, validation fails: nothing is sent and the check-again toast
        // shows.
        awaitTask(holder()->submitFourPointTwo(context()));
        QVERIFY(module_->service().requestsTo(kFourPointTwo).isEmpty());
        QCOMPARE(module_->toastTexts(), QStringList{kCheckAgain});

        holder()->setOpenVelorCard(1);
        holder()->setOpenVirtualCard(1);
        // The form is valid now, so one request goes out; the 502 leaves the stack as it was and
        // loading off.
        module_->service().script(kFourPointTwo, 502, "{}");
        awaitTask(holder()->submitFourPointTwo(context()));
        QCOMPARE(module_->service().requestsTo(kFourPointTwo).size(), 1);
        QCOMPARE(module_->stack(), QStringList{"EKycStepOne"});
        QVERIFY(!holder()->isLoading());
    }

    void finalOtpRequestOpensTheOtpPage() {
        // The OTP page shows the phone number of the registration.
        StepOneResponseModel registered;
        registered.data.phoneT24 = "0912345678";
        module_->scope()->read<EKycStepOneNotifier>()->setStepOneResponseModel(registered);
        module_->service().script(kRegisterOtp, 200, envelope("SUCCESS"), 300);
        QSignalSpy notified(holder(), &platform::ChangeNotifier::changed);
        auto task = holder()->registerOTPFinalStep(context());
        // isRegisteringOtp is set and one change is notified before the task is awaited.
        QVERIFY(holder()->isRegisteringOtp());
        QCOMPARE(notified.size(), 1);
        awaitTask(holder()->registerOTPFinalStep(context()));
        awaitTask(std::move(task));

        const auto sent = module_->service().requestsTo(kRegisterOtp);
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.first().method, "POST");
        // A POST with an empty body.
        QVERIFY(sent.first().body.isEmpty());
        QVERIFY(!holder()->isRegisteringOtp());
        QCOMPARE(module_->stack(), (QStringList{"EKycStepOne", "EKycOtp"}));
        auto* otp = qobject_cast<EKycOtp*>(module_->top());
        QCOMPARE(otp->type(), "OTP_STEP_FOUR");
        QCOMPARE(otp->leadCode(), "LEAD-01");
    }

    void finalOtpRequestFailures_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("FAIL") << 200
                              << envelope("FAIL", nullptr, {}, {.message = "Không gửi được OTP"});
        QTest::newRow("503") << 503 << QByteArray("{}");
    }

    void finalOtpRequestFailures() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        module_->service().script(kRegisterOtp, status, body);
        awaitTask(holder()->registerOTPFinalStep(context()));
        QVERIFY(!holder()->isRegisteringOtp());
        QCOMPARE(module_->stack(), QStringList{"EKycStepOne"});
        // Both a FAIL and a 503 show some toast; the test does not fix its text.
        QVERIFY(!module_->toastTexts().isEmpty());
    }

    void answersArrivingAfterTheModuleClosedAreDropped() {
        load();
        module_->service().script(kFourPointOne, 200, envelope("SUCCESS"), 300);
        // Both answers are delayed, so the module is gone before either arrives.
        module_->service().script(kLeadInfo, 200, envelope("SUCCESS", leadRecord()), 300);
        auto submit = holder()->submitFourPointOne(context());
        auto reload = holder()->loadLeadInfo();
        // Destroying the harness takes the scope and the notifier while both tasks still wait.
        module_.reset();
        // Both end, whether the answer came or the connection broke, without touching the
        // state holder that went with the module.
        awaitTask(std::move(submit));
        awaitTask(std::move(reload));
    }

private:
    // Looked up on every call rather than stored, so each test reaches the notifier of its own
    // harness.
    EKycStepFourNotifier* holder() const { return module_->scope()->read<EKycStepFourNotifier>(); }
    // Submits and validation take the top page's context.
    platform::BuildContext context() const { return module_->top()->context(); }
    // Awaits the load, so the test continues with either the record in place or the failure shown.
    void load() { awaitTask(holder()->loadLeadInfo()); }

    std::unique_ptr<ModuleHarness> module_;
};

QTEST_MAIN(EKycStepFourNotifierTest)
#include "ekyc_step_four_notifier_test.moc"
