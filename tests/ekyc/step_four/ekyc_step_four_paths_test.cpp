#include <QApplication>
#include <QListWidget>
#include <QTest>
#include <nlohmann/json.hpp>

#include "ekyc/components/ekyc_button_action.h"
#include "ekyc/step_four/components/checked_buttons/ekyc_checkbox_row.h"
#include "ekyc/step_four/components/checked_buttons/ekyc_checked_button.h"
#include "ekyc/step_four/components/checked_buttons/ekyc_checked_buttons.h"
#include "ekyc/step_four/components/choose_address/ekyc_choose_address.h"
#include "ekyc/step_four/components/choose_address/ekyc_choose_box.h"
#include "ekyc/step_four/components/choose_address/ekyc_choose_branch.h"
#include "ekyc/step_four/components/choose_address/ekyc_searchable_list.h"
#include "ekyc/step_four/components/multiple_cards/ekyc_multiple_cards.h"
#include "ekyc/step_four/components/open_virtual_card/ekyc_open_virtual_card.h"
#include "ekyc/step_four/ekyc_step_four_notifier.h"
#include "ekyc/step_four/ekyc_step_four_point_one.h"
#include "ekyc/step_four/ekyc_step_four_point_two.h"
#include "platform/ui/navigator.h"
#include "step_four_fixture.h"
#include "support/module_harness.h"

using namespace ekyc;
using namespace step_four;

namespace {

constexpr int kCardsDelayMs = 300;

const QStringList kOffers{"VISA Velor", "VISA Platinum"};

nlohmann::json offers(int count) {
    nlohmann::json list = nlohmann::json::array();
    for (int i = 0; i < count; ++i) {
        const std::string type = i == 0 ? "VELOR" : "PLATINUM";
        list.push_back({{"cardType", type},
                        {"title", kOffers[i].toStdString()},
                        {"urlImg", type + ".png"},
                        {"description", {"Miễn phí phát hành"}},
                        {"descriptionNew", {{{"title", "Ưu đãi"}, {"content", {"Hoàn tiền"}}}}}});
    }
    return {{"cards", list}};
}

nlohmann::json lastBody(const FakeOnboardingService& service, const QString& target) {
    const auto sent = service.requestsTo(target);
    return sent.isEmpty() ? nlohmann::json::object()
                          : nlohmann::json::parse(sent.last().body.toStdString());
}

// The fields of `expected` as the service received them.
nlohmann::json fieldsOf(const nlohmann::json& body, const nlohmann::json& expected) {
    nlohmann::json fields = nlohmann::json::object();
    for (const auto& [key, value] : expected.items()) {
        fields[key] = body.contains(key) ? body.at(key) : nlohmann::json();
    }
    return fields;
}

}  // namespace

// A customer's walk through pages 4.1 and 4.2, step by step, and what the service receives.
// Steps: "next" presses "Tiếp tục" and expects the next page; "refused" presses it and expects
// the page's toast and nothing sent; "back" leaves 4.2 for 4.1; "<row>:<option>" taps an option
// of the gender, us, card, virtual or delivery row; "same" taps the current-address box;
// "<chooser>.<level>:<name>" picks in the permanent, current, home or branch chooser;
// "see.<chooser>.<level>:<name>" checks what a box shows; "offer:<title>" taps a card offer.
class EKycStepFourPathsTest : public QObject {
    Q_OBJECT

private slots:
    void init() { module_ = std::make_unique<ModuleHarness>(); }

    void cleanup() {
        QTest::qWait(kCardsDelayMs + 50);
        module_.reset();
    }

    void customerPaths_data() {
        QTest::addColumn<QByteArray>("record");
        QTest::addColumn<int>("offerCount");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QByteArray>("fourPointOne");
        QTest::addColumn<QByteArray>("fourPointTwo");

        QTest::newRow("home delivery")
            << QByteArray("{}") << 1
            << QStringList{"next",
                           "card:Có",
                           "virtual:Không",
                           "see.delivery:Tại địa chỉ hiện tại",
                           "see.home.ward:Chọn ...",
                           "refused",
                           "home.ward:Phường Đồng Nhân",
                           "next"}
            << QByteArray(R"({"gender":"0","isUSCitizen":false,"isUseCurAddress":true})")
            << QByteArray(
                   R"({"isReceiveAtHome":true,"isRegisterCard":true,)"
                   R"("cardRegister":"VELOR","isRegisterCardVirtual":false,)"
                   R"("receiveAtHomeProvinceCode":"P-HN","receiveAtHomeDistrictCode":"D-HN-1",)"
                   R"("receiveAtHomeWardsCode":"W-HN-2","receiveAtHomeWards":"Phường Đồng Nhân",)"
                   R"("receiveCardBranchCode":"B-1"})");
        QTest::newRow("branch pick-up")
            << QByteArray("{}") << 1
            << QStringList{"next",
                           "card:Có",
                           "virtual:Có",
                           "delivery:Tại chi nhánh",
                           "see.branch.branch:Chi nhánh Hai Bà Trưng",
                           "branch.province:Hồ Chí Minh",
                           "see.branch.branch:Chọn ...",
                           "refused",
                           "branch.district:Quận 1",
                           "branch.branch:Chi nhánh Sài Gòn",
                           "next"}
            << QByteArray("{}")
            << QByteArray(R"({"isReceiveAtHome":false,"isRegisterCard":true,)"
                          R"("isRegisterCardVirtual":true,"receiveCardBranchCode":"B-2"})");
        QTest::newRow("card declined")
            << QByteArray(R"({"isRegisterCardVirtual":true})") << 1
            << QStringList{"next", "card:Không", "next"} << QByteArray("{}")
            << QByteArray(R"({"isRegisterCard":false,"cardRegister":"",)"
                          R"("isRegisterCardVirtual":false,"receiveCardBranchCode":"B-1"})");
        QTest::newRow("two offers, one chosen")
            << QByteArray("{}") << 2 << QStringList{"next",
                                                    "card:Có",
                                                    "offer:VISA Platinum",
                                                    "virtual:Không",
                                                    "delivery:Tại chi nhánh",
                                                    "next"}
            << QByteArray("{}")
            << QByteArray(R"({"isRegisterCard":true,"cardRegister":"PLATINUM"})");
        QTest::newRow("two offers, declined")
            << QByteArray("{}") << 2
            << QStringList{"next", "card:Có", "offer:VISA Platinum", "card:Không", "next"}
            << QByteArray("{}") << QByteArray(R"({"isRegisterCard":false,"cardRegister":""})");
        QTest::newRow("resumed record with a branch")
            << QByteArray(
                   R"({"isReceiveAtHome":false,"receiveCardBranchProvinceCode":"P-HCM",)"
                   R"("receiveCardBranchDistrictCode":"D-HCM-1","receiveCardBranchCode":"B-2"})")
            << 1 << QStringList{"next",
                                "see.branch.branch:Chi nhánh Sài Gòn",
                                "card:Có",
                                "virtual:Không",
                                "see.delivery:Tại chi nhánh",
                                "see.branch.branch:Chi nhánh Sài Gòn",
                                "next"}
            << QByteArray("{}")
            << QByteArray(R"({"isReceiveAtHome":false,"receiveCardBranchCode":"B-2"})");
        QTest::newRow("province changed after a ward")
            << QByteArray("{}") << 1
            << QStringList{"permanent.district:Quận Đống Đa",
                           "permanent.province:Hồ Chí Minh",
                           "see.permanent.district:Chọn ...",
                           "see.permanent.ward:Chọn ...",
                           "refused",
                           "permanent.district:Quận 1",
                           "permanent.ward:Phường Bến Nghé",
                           "next",
                           "card:Có",
                           "virtual:Không",
                           "home.ward:Phường Phạm Đình Hổ",
                           "home.province:Hồ Chí Minh",
                           "see.home.district:Chọn ...",
                           "refused",
                           "home.district:Quận 1",
                           "home.ward:Phường Bến Nghé",
                           "next"}
            << QByteArray(
                   R"({"residentialProvince":"Hồ Chí Minh",)"
                   R"("residentialProvinceCode":"P-HCM","residentialDistrict":"Quận 1",)"
                   R"("residentialDistrictCode":"D-HCM-1","residentialWard":"Phường Bến Nghé",)"
                   R"("residentialWardCode":"W-HCM-1"})")
            << QByteArray(
                   R"({"receiveAtHomeProvince":"Hồ Chí Minh",)"
                   R"("receiveAtHomeProvinceCode":"P-HCM","receiveAtHomeDistrict":"Quận 1",)"
                   R"("receiveAtHomeDistrictCode":"D-HCM-1",)"
                   R"("receiveAtHomeWards":"Phường Bến Nghé","receiveAtHomeWardsCode":"W-HCM-1"})");
        QTest::newRow("reload")
            << QByteArray(R"({"gender":"","uses":""})") << 1
            << QStringList{"gender:Nam",
                           "us:Có",
                           "same",
                           "current.province:Hà Nội",
                           "current.district:Quận Đống Đa",
                           "current.ward:Phường Ô Chợ Dừa",
                           "next",
                           "card:Không",
                           "back",
                           "see.gender:Nam",
                           "see.us:Có",
                           "see.current.ward:Phường Ô Chợ Dừa",
                           "next",
                           "see.card:Không",
                           "next"}
            << QByteArray(R"({"gender":"0","isUSCitizen":true,"isUseCurAddress":false,)"
                          R"("currentProvinceCode":"P-HN","currentDistrictCode":"D-HN-2",)"
                          R"("currentWardCode":"W-HN-3","uses":"OTHER"})")
            << QByteArray(R"({"isRegisterCard":false,"cardRegister":""})");
    }

    void customerPaths() {
        QFETCH(QByteArray, record);
        QFETCH(int, offerCount);
        QFETCH(QStringList, steps);
        QFETCH(QByteArray, fourPointOne);
        QFETCH(QByteArray, fourPointTwo);
        nlohmann::json lead = leadRecord();
        lead.update(nlohmann::json::parse(record.toStdString()));
        auto& service = module_->service();
        scriptReload(service, lead);
        service.script(kCardInfo, 200, envelope("SUCCESS", offers(offerCount)), kCardsDelayMs);
        service.script(kFourPointOne, 200, envelope("SUCCESS"));
        service.script(kFourPointTwo, 200, envelope("SUCCESS"));
        offerCount_ = offerCount;

        module_->navigator()->push(new EKycStepFourPointOne());
        QTRY_VERIFY(pageOne() && qobject_cast<EKycChooseAddress*>(pageOne()->permanentAddress()));
        QApplication::setActiveWindow(pageOne()->window());
        for (const QString& step : steps) {
            run(step);
            if (QTest::currentTestFailed()) {
                qWarning() << "failed at step" << step;
                return;
            }
        }

        QCOMPARE(module_->top()->objectName(), "EKycStepFourConfirm");
        const auto expectedOne = nlohmann::json::parse(fourPointOne.toStdString());
        const auto expectedTwo = nlohmann::json::parse(fourPointTwo.toStdString());
        QCOMPARE(fieldsOf(lastBody(service, kFourPointOne), expectedOne).dump(),
                 expectedOne.dump());
        QCOMPARE(fieldsOf(lastBody(service, kFourPointTwo), expectedTwo).dump(),
                 expectedTwo.dump());
    }

private:
    EKycStepFourNotifier* holder() const { return module_->scope()->read<EKycStepFourNotifier>(); }

    EKycStepFourPointOne* pageOne() const {
        for (platform::Page* each : module_->navigator()->pages()) {
            if (auto* found = qobject_cast<EKycStepFourPointOne*>(each)) {
                return found;
            }
        }
        return nullptr;
    }

    EKycStepFourPointTwo* pageTwo() const {
        return qobject_cast<EKycStepFourPointTwo*>(module_->top());
    }

    void run(const QString& step) {
        const QString target = step.section(':', 0, 0);
        const QString value = step.section(':', 1);
        if (step == "next") {
            next();
        } else if (step == "refused") {
            refused();
        } else if (step == "back") {
            module_->navigator()->pop();
            QTRY_COMPARE(module_->top(), pageOne());
        } else if (step == "same") {
            QTest::mouseClick(pageOne()->sameAddressBox(), Qt::LeftButton);
            QTRY_COMPARE(pageOne()->currentAddress() != nullptr,
                         !holder()->usePermantAddressAsCurrentAddress());
        } else if (target == "offer") {
            QTRY_VERIFY(pageTwo()->multipleCards());
            QTest::mouseClick(pageTwo()->multipleCards()->block(int(kOffers.indexOf(value))),
                              Qt::LeftButton, {}, QPoint(30, 5));
        } else if (target.startsWith("see.")) {
            see(target.mid(4), value);
        } else if (target.contains('.')) {
            choose(*module_, box(target), value);
        } else {
            tapOption(options(target), value);
        }
    }

    EKycCheckedButtons* options(const QString& row) const {
        if (row == "gender") {
            return pageOne()->genderButtons();
        }
        if (row == "us") {
            return pageOne()->usPersonButtons();
        }
        if (row == "card") {
            return pageTwo()->cardQuestion();
        }
        if (row == "virtual") {
            return pageTwo()->virtualCard()->virtualCardQuestion();
        }
        return pageTwo()->deliveryChoice();
    }

    EKycChooseBox* box(const QString& path) const {
        const QString chooser = path.section('.', 0, 0);
        const QString level = path.section('.', 1);
        EKycChooseAddress* address =
            chooser == "permanent" ? qobject_cast<EKycChooseAddress*>(pageOne()->permanentAddress())
            : chooser == "current" ? pageOne()->currentAddress()
            : chooser == "home"    ? pageTwo()->deliveryAddress()
                                   : nullptr;
        if (address) {
            return level == "province"   ? address->provinceBox()
                   : level == "district" ? address->districtBox()
                                         : address->wardBox();
        }
        EKycChooseBranch* branch = pageTwo()->deliveryBranch();
        branch = branch ? branch : pageTwo()->transactionBranch();
        branch = branch ? branch : pageTwo()->secondBranch();
        if (!branch) {
            return nullptr;
        }
        return level == "province"   ? branch->provinceBox()
               : level == "district" ? branch->districtBox()
                                     : branch->branchBox();
    }

    void see(const QString& what, const QString& expected) {
        if (what.contains('.')) {
            QTRY_VERIFY(box(what));
            QCOMPARE(box(what)->text(), expected);
            return;
        }
        EKycCheckedButtons* row = options(what);
        QCOMPARE(row->selectedIndex(), optionIndex(row, expected));
    }

    EKycButtonAction* continueButton() const {
        return pageTwo() ? pageTwo()->continueButton() : pageOne()->continueButton();
    }

    void refused() {
        const qsizetype sent = module_->service().requests().size();
        const bool onTwo = pageTwo() != nullptr;
        QTest::mouseClick(continueButton(), Qt::LeftButton);
        QTRY_VERIFY(!module_->toastTexts().isEmpty());
        QCOMPARE(module_->toastTexts().last(), onTwo
                                                   ? "dark: Vui lòng kiểm tra lại thông tin đã nhập"
                                                   : "red: Vui lòng nhập đầy đủ thông tin");
        QCOMPARE(module_->service().requests().size(), sent);
    }

    void next() {
        if (pageTwo()) {
            QTest::mouseClick(continueButton(), Qt::LeftButton);
            QTRY_COMPARE(module_->top()->objectName(), "EKycStepFourConfirm");
            return;
        }
        const qsizetype cardCalls = module_->service().requestsTo(kCardInfo).size();
        QTest::mouseClick(continueButton(), Qt::LeftButton);
        QTRY_VERIFY(pageTwo());
        // The record, the catalogues and then the offers arrive.
        QTRY_COMPARE(module_->service().requestsTo(kCardInfo).size(), cardCalls + 1);
        QTRY_VERIFY(holder()->listCards().size() == offerCount_ && pageTwo()->isBaseUrlLoaded());
        QTest::qWait(kCardsDelayMs + 100);
    }

    std::unique_ptr<ModuleHarness> module_;
    int offerCount_ = 0;
};

QTEST_MAIN(EKycStepFourPathsTest)
#include "ekyc_step_four_paths_test.moc"
