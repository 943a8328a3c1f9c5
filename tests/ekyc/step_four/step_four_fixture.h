#pragma once

// What the step-four tests share: an application record, a small catalogue of provinces,
// districts, wards and branches, the scripting of a reload, and a pick in a chooser.

#include <QByteArray>
#include <QListWidget>
#include <QString>
#include <QTest>
#include <nlohmann/json.hpp>

#include "ekyc/step_four/components/checked_buttons/ekyc_checked_button.h"
#include "ekyc/step_four/components/checked_buttons/ekyc_checked_buttons.h"
#include "ekyc/step_four/components/choose_address/ekyc_choose_box.h"
#include "ekyc/step_four/components/choose_address/ekyc_searchable_list.h"
#include "platform/ui/navigator.h"
#include "support/fake_onboarding_service.h"
#include "support/module_harness.h"
#include "support/service_paths.h"

namespace step_four {

// A record whose permanent address is in Hà Nội and current address in Hồ Chí Minh.
inline nlohmann::json leadRecord() {
    return {{"type", "NORMAL"},
            {"phone", "0912345678"},
            {"gender", "0"},
            {"residentialAddress", "12 Phố Huế"},
            {"residentialWard", "Phường Phạm Đình Hổ"},
            {"residentialWardCode", "W-HN-1"},
            {"residentialDistrict", "Quận Hai Bà Trưng"},
            {"residentialDistrictCode", "D-HN-1"},
            {"residentialProvince", "Hà Nội"},
            {"residentialProvinceCode", "P-HN"},
            {"currentAddress", "5 Lê Lợi"},
            {"currentWard", "Phường Bến Nghé"},
            {"currentWardCode", "W-HCM-1"},
            {"currentDistrict", "Quận 1"},
            {"currentDistrictCode", "D-HCM-1"},
            {"currentProvince", "Hồ Chí Minh"},
            {"currentProvinceCode", "P-HCM"},
            {"accountNumber", "1900123456"},
            {"receiveCardBranchCode", "B-1"},
            {"isRegisterCard", true},
            {"isReceiveAtHome", true},
            {"cardRegister", "VELOR_GREEN"},
            {"userNameRegisterTiv", "nguyenvana"},
            {"emailRegisterTiv", "a@kestal.vn"},
            {"daoCode", "D001"},
            {"secretQuestion", "SQM"},
            {"answerQuestion", "Lan"},
            {"isQemUserNamelExist", true},
            {"nameInCard", "NGUYEN VAN A"},
            {"isRegisterCardVirtual", false},
            {"uses", "SALARY"},
            {"isUseCurAddress", true}};
}

inline nlohmann::json branch(const char* code, const char* name) {
    return {{"branchName", name},
            {"branchCode", code},
            {"branchType", "BRANCH"},
            {"branchAddress", "1 Tràng Tiền"}};
}

inline nlohmann::json ward(const char* code, const char* name) {
    return {{"wardName", name}, {"wardCode", code}, {"wardType", "Phường"}, {"wardId", code}};
}

// Two provinces; Hà Nội has two districts with wards and a branch. The catalogue asked for
// without branches has none, so that a branch chooser fed from it offers nothing.
inline nlohmann::json catalogue(bool withBranches = true) {
    nlohmann::json hanoi{
        {"provinceName", "Hà Nội"},
        {"provinceCode", "P-HN"},
        {"provinceType", "Thành phố"},
        {"districtsInfos",
         {{{"districtName", "Quận Hai Bà Trưng"},
           {"districtCode", "D-HN-1"},
           {"districtType", "Quận"},
           {"wardsInfos",
            {ward("W-HN-1", "Phường Phạm Đình Hổ"), ward("W-HN-2", "Phường Đồng Nhân")}},
           {"branchInfos", {branch("B-1", "Chi nhánh Hai Bà Trưng")}}},
          {{"districtName", "Quận Đống Đa"},
           {"districtCode", "D-HN-2"},
           {"districtType", "Quận"},
           {"wardsInfos", {ward("W-HN-3", "Phường Ô Chợ Dừa")}},
           {"branchInfos", nlohmann::json::array()}}}},
        {"branchInfos", nlohmann::json::array()}};
    nlohmann::json hcm{{"provinceName", "Hồ Chí Minh"},
                       {"provinceCode", "P-HCM"},
                       {"provinceType", "Thành phố"},
                       {"districtsInfos",
                        {{{"districtName", "Quận 1"},
                          {"districtCode", "D-HCM-1"},
                          {"districtType", "Quận"},
                          {"wardsInfos", {ward("W-HCM-1", "Phường Bến Nghé")}},
                          {"branchInfos", {branch("B-2", "Chi nhánh Sài Gòn")}}}}},
                       {"branchInfos", nlohmann::json::array()}};
    nlohmann::json provinces{hanoi, hcm};
    if (!withBranches) {
        for (auto& province : provinces) {
            for (auto& district : province["districtsInfos"]) {
                district["branchInfos"] = nlohmann::json::array();
            }
        }
    }
    return {{"provinceInfos", provinces}};
}

// The request records made from leadRecord().
inline const QString kLoadedFourPointOne =
    QStringLiteral(R"({"gender":"0","isUSCitizen":false,"residentialProvince":"Hà Nội",)"
                   R"("residentialProvinceCode":"P-HN","residentialDistrict":"Quận Hai Bà Trưng",)"
                   R"("residentialDistrictCode":"D-HN-1","residentialWard":"Phường Phạm Đình Hổ",)"
                   R"("residentialWardCode":"W-HN-1","residentialAddress":"12 Phố Huế",)"
                   R"("isUseCurAddress":true,"currentProvince":"Hồ Chí Minh",)"
                   R"("currentDistrict":"Quận 1","currentWard":"Phường Bến Nghé",)"
                   R"("currentProvinceCode":"P-HCM","currentDistrictCode":"D-HCM-1",)"
                   R"("currentWardCode":"W-HCM-1","currentAddress":"5 Lê Lợi","uses":"SALARY"})");
inline const QString kLoadedFourPointTwo = QStringLiteral(
    R"({"answerQuestion":"Lan","cardRegister":"","daoCode":"D001",)"
    R"("emailRegisterTiv":"a@kestal.vn","isReceiveAtHome":true,)"
    R"("isRegisterCard":true,"isRegisterCardVirtual":false,)"
    R"("receiveAtHomeDetail":"12 Phố Huế",)"
    R"("receiveAtHomeDistrict":"Quận Hai Bà Trưng",)"
    R"("receiveAtHomeDistrictCode":"D-HN-1","receiveAtHomeProvince":"Hà Nội",)"
    R"("receiveAtHomeProvinceCode":"P-HN","receiveAtHomeWards":"Phường Phạm Đình Hổ",)"
    R"("receiveAtHomeWardsCode":"W-HN-1","receiveCardBranchCode":"B-1",)"
    R"("secretQuestion":"SQM","userNameRegisterTiv":"nguyenvana"})");

// The lookup of a referrer code; an empty name is a code the service does not know.
inline void scriptReferrer(FakeOnboardingService& service, const QString& code, const QString& name,
                           int delayMs = 0) {
    service.script(
        service_paths::kDaoPrefix + code, 200,
        service_paths::envelope(name.isEmpty() ? "FAIL" : "SUCCESS",
                                name.isEmpty() ? nlohmann::json::object()
                                               : nlohmann::json{{"name", name.toStdString()}}),
        delayMs);
}

// The name of the referrer of leadRecord().
inline const QString kRecordReferrer = QStringLiteral("Lê Văn C");

// Scripts the three calls of a reload: the record, and both catalogues; and the lookup of the
// record's referrer.
inline void scriptReload(FakeOnboardingService& service,
                         const nlohmann::json& record = leadRecord()) {
    service.script(service_paths::kLeadInfo, 200, service_paths::envelope("SUCCESS", record));
    service.script(service_paths::kNoBranch, 200,
                   service_paths::envelope("SUCCESS", catalogue(false)));
    service.script(service_paths::kWithBranch, 200,
                   service_paths::envelope("SUCCESS", catalogue()));
    scriptReferrer(service, "D001", kRecordReferrer);
}

// The service keeps what page 4.1 sends: the record it answers from then on holds it.
inline void keepWhatFourPointOneSends(FakeOnboardingService& service) {
    service.onRequest(service_paths::kFourPointOne,
                      [](const FakeOnboardingService::Request& request,
                         QHash<QString, FakeOnboardingService::Answer>& answers) {
                          FakeOnboardingService::Answer& record = answers[service_paths::kLeadInfo];
                          nlohmann::json body = nlohmann::json::parse(record.body.toStdString());
                          body["data"].update(nlohmann::json::parse(request.body.toStdString()));
                          record.body = QByteArray::fromStdString(body.dump());
                      });
}

// Opens the box's picker, taps the entry of that name and waits until the page is back with it.
inline void choose(ModuleHarness& module, ekyc::EKycChooseBox* box, const QString& name) {
    QVERIFY(box);
    platform::Page* page = module.top();
    box->window()->activateWindow();
    QTest::mouseClick(box, Qt::LeftButton);
    QTRY_COMPARE(module.top()->objectName(), "EKycSearchableList");
    auto* picker = qobject_cast<ekyc::EKycSearchableList*>(module.top());
    QTRY_VERIFY(picker->isVisible());
    QListWidget* list = picker->list();
    const auto rows = list->findItems(name, Qt::MatchExactly);
    QCOMPARE(rows.size(), 1);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(rows.first()).center());
    QTRY_COMPARE(module.top(), page);
    QTRY_COMPARE(box->text(), name);
}

// The index of the option whose label reads `name` (blanks around it aside), -1 when none.
inline int optionIndex(ekyc::EKycCheckedButtons* row, const QString& name) {
    for (int i = 0; i < row->count(); ++i) {
        if (row->button(i)->model().name.trimmed() == name) {
            return i;
        }
    }
    return -1;
}

// Taps the option whose label reads `name`.
inline void tapOption(ekyc::EKycCheckedButtons* row, const QString& name) {
    const int index = optionIndex(row, name);
    QVERIFY(index >= 0);
    auto* button = row->button(index);
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(10, button->height() / 2));
    QCoreApplication::processEvents();
}

}  // namespace step_four
