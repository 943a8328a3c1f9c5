/*
 * A Qt Test suite for the step-four address and branch choosers, driven through a ModuleHarness
 * whose navigator holds a page stack. Each test hosts a chooser on a page named "host". Tapping a
 * box pushes an EKycSearchableList page. The pick and back helpers return to "host" and wait until
 * that page is on top again. Chooser callbacks are written into shared members: reports_ collects
 * "level:code:name" lines and detail_ and focusLost_ capture the detail field. cleanup resets
 * those members because init builds a new harness for every test, while the members live for the
 * whole run.
 */
#include <QApplication>
#include <QInputMethodEvent>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include "../step_four_fixture.h"
#include "ekyc/components/ekyc_text_field.h"
#include "ekyc/step_four/components/choose_address/ekyc_choose_address.h"
#include "ekyc/step_four/components/choose_address/ekyc_choose_address_loading.h"
#include "ekyc/step_four/components/choose_address/ekyc_choose_box.h"
#include "ekyc/step_four/components/choose_address/ekyc_choose_branch.h"
#include "ekyc/step_four/components/choose_address/ekyc_searchable_list.h"
#include "platform/ui/navigator.h"
#include "support/layout_check.h"
#include "support/module_harness.h"

using namespace ekyc;

namespace {

// Runs the step-four catalogue fixture through ProvinceResponseModel's own JSON parser, so every
// test also exercises that parser.
QList<ProvinceInfos> provinces() {
    return ProvinceResponseModel::Data::fromJson(step_four::catalogue()).provinceInfos;
}

// Keeps only the display names, in order, so tests compare what a user sees and ignore codes and
// search keys.
QStringList names(const QList<EKycSearchableListModel>& items) {
    QStringList shown;
    for (const auto& item : items) {
        shown << item.itemName;
    }
    return shown;
}

// What the choosers reported, as "level:code:name".
// Text as a phone keyboard commits it, Vietnamese letters included.
void typeText(QWidget* field, const QString& text) {
    // A committed input-method event inserts the whole string at once, including letters such as ồ
    // that a plain key click cannot produce.
    QInputMethodEvent commit;
    commit.setCommitString(text);
    QApplication::sendEvent(field, &commit);
}

// All levels report into one list, so a test can assert the order of reports across province,
// district and ward.
struct Reports {
    QStringList lines;

    // The returned callback captures this, so reports_ must outlive the chooser. A cleared level
    // reports an empty entry, which gives a line such as "district::".
    EKycChooseAddress::OnSelected record(const QString& level) {
        return [this, level](const EKycSearchableListModel& entry) {
            lines << level + ':' + entry.itemCode + ':' + entry.itemName;
        };
    }
};

}  // namespace

class EKycChooseAddressTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls init before and cleanup after every test function and every data row, so no
    // pages carry over between tests.
    void init() { module_ = std::make_unique<ModuleHarness>(); }

    // Clears the collected reports and counters so the next test's assertions see only its own
    // events.
    void cleanup() {
        module_.reset();
        reports_ = {};
        detail_.clear();
        focusLost_ = 0;
    }

    void initialCodesShowTheirNamesAndSteerTheLists() {
        // The initial codes must resolve to their names and also limit which lower-level entries
        // the pickers list.
        auto* chooser = showAddress("P-HN", "D-HN-1", "W-HN-2");
        QCOMPARE(chooser->provinceBox()->text(), "Hà Nội");
        QCOMPARE(chooser->districtBox()->text(), "Quận Hai Bà Trưng");
        QCOMPARE(chooser->wardBox()->text(), "Phường Đồng Nhân");
        QVERIFY_LAYOUT(module_->checkLayoutAndSave("step_four_choose_address.png"));

        // The district picker lists only the children of the initial province, which is two
        // entries here.
        open(chooser->districtBox());
        QCOMPARE(listed(), (QStringList{"Quận Hai Bà Trưng", "Quận Đống Đa"}));
        QVERIFY_LAYOUT(module_->checkLayoutAndSave("step_four_searchable_list.png"));
        // The list starts right under the search field.
        auto* picker = qobject_cast<EKycSearchableList*>(module_->top());
        // Compares the list's top edge with the search field's bottom edge in picker coordinates,
        // so any gap between them fails the test.
        QWidget* search = picker->searchField();
        QCOMPARE(picker->list()->mapTo(picker, QPoint(0, 0)).y(),
                 search->mapTo(picker, QPoint(0, search->height())).y());
        back();
        open(chooser->wardBox());
        QCOMPARE(listed(), (QStringList{"Phường Phạm Đình Hổ", "Phường Đồng Nhân"}));
        back();
        QVERIFY(reports_.lines.isEmpty());
        QCOMPARE(chooser->wardBox()->text(), "Phường Đồng Nhân");
    }

    void unknownCodesLeaveTheBoxesToChoose() {
        // The province code is unknown, yet district code D-HCM-1 still resolves, while the
        // unknown ward code leaves its box at kChoose.
        auto* chooser = showAddress("P-XX", "D-HCM-1", "W-XX");
        QCOMPARE(chooser->provinceBox()->text(), EKycChooseAddress::kChoose);
        // Lower levels are found in any province.
        QCOMPARE(chooser->districtBox()->text(), "Quận 1");
        QCOMPARE(chooser->wardBox()->text(), EKycChooseAddress::kChoose);
    }

    void aLevelWithoutItsParentOpensEmpty() {
        // With no province chosen, the district and ward pickers open with nothing to list.
        auto* chooser = showAddress("", "", "");
        open(chooser->districtBox());
        QVERIFY(listed().isEmpty());
        back();
        open(chooser->wardBox());
        QVERIFY(listed().isEmpty());
        back();
        // Only step one and the host page remain, so each picker page was popped again.
        QCOMPARE(module_->stack(), (QStringList{"EKycStepOne", "host"}));
        QVERIFY(reports_.lines.isEmpty());
    }

    void picksAreShownAndReportedLevelByLevel() {
        auto* chooser = showAddress("P-HN", "D-HN-1", "W-HN-1");
        open(chooser->provinceBox());
        // Changing the province resets both lower boxes to kChoose.
        pick("Hồ Chí Minh");
        QCOMPARE(chooser->provinceBox()->text(), "Hồ Chí Minh");
        QCOMPARE(chooser->districtBox()->text(), EKycChooseAddress::kChoose);
        QCOMPARE(chooser->wardBox()->text(), EKycChooseAddress::kChoose);
        // The wards of the earlier district went with it.
        open(chooser->wardBox());
        QVERIFY(listed().isEmpty());
        back();

        // The district list now comes from the newly picked province.
        open(chooser->districtBox());
        QCOMPARE(listed(), QStringList{"Quận 1"});
        pick("Quận 1");
        open(chooser->wardBox());
        QCOMPARE(listed(), QStringList{"Phường Bến Nghé"});
        pick("Phường Bến Nghé");
        QCOMPARE(chooser->wardBox()->text(), "Phường Bến Nghé");
        // Each pick reports the levels below it cleared.
        QCOMPARE(reports_.lines, (QStringList{"province:P-HCM:Hồ Chí Minh",
                                              "district::", "ward::", "district:D-HCM-1:Quận 1",
                                              "ward::", "ward:W-HCM-1:Phường Bến Nghé"}));
        // Every pick popped its picker page, leaving the same two-page stack as at the start.
        QCOMPARE(module_->stack(), (QStringList{"EKycStepOne", "host"}));
    }

    void theDetailFieldReportsAndIsBounded() {
        auto* chooser = showAddress("", "", "");
        auto* field = chooser->detailField();
        field->setFocus();
        QTRY_VERIFY(field->hasFocus());
        // Typing 71 characters leaves 70, so the field caps input at 70, and the change callback
        // receives the capped text.
        QTest::keyClicks(field, QString(71, 'a'));
        QCOMPARE(field->text(), QString(70, 'a'));
        QCOMPARE(detail_, QString(70, 'a'));
        // Focus loss is counted only when focus actually leaves, not on each keystroke.
        QCOMPARE(focusLost_, 0);
        field->clearFocus();
        QCOMPARE(focusLost_, 1);

        QVERIFY(!chooser->showsDetailError());
        // The error flag is set from outside and does not depend on the field's content.
        chooser->setShowDetailError(true);
        QVERIFY(chooser->showsDetailError());
        // Text set by code updates the field without calling onDetailChanged, so detail_ still
        // holds the typed 70 letters.
        chooser->setDetailAddress("12 Phố Huế");
        QCOMPARE(field->text(), "12 Phố Huế");
        QCOMPARE(detail_, QString(70, 'a'));
        QVERIFY_LAYOUT(module_->checkLayoutAndSave("step_four_choose_address_error.png"));
    }

    void theBranchChooserShowsTheChosenBranchAddress() {
        // The branch chooser takes its options positionally: the provinces, three initial codes,
        // then the province, district and branch callbacks.
        auto* chooser =
            new EKycChooseBranch({provinces(), "P-HN", "D-HN-1", "B-1", reports_.record("province"),
                                  reports_.record("district"), reports_.record("branch")});
        host(chooser);
        QCOMPARE(chooser->branchBox()->text(), "Chi nhánh Hai Bà Trưng");
        QCOMPARE(chooser->branchAddressText(), "1 Tràng Tiền");
        QVERIFY_LAYOUT(module_->checkLayoutAndSave("step_four_choose_branch.png"));

        open(chooser->provinceBox());
        pick("Hồ Chí Minh");
        // A new province clears both the branch and its address text, and reports the district and
        // branch as cleared.
        QCOMPARE(chooser->branchAddressText(), QString());
        QCOMPARE(chooser->branchBox()->text(), EKycChooseAddress::kChoose);
        QCOMPARE(reports_.lines,
                 (QStringList{"province:P-HCM:Hồ Chí Minh", "district::", "branch::"}));
        open(chooser->districtBox());
        pick("Quận 1");
        // The branch list follows the chosen district, just as wards do in the address chooser.
        open(chooser->branchBox());
        QCOMPARE(listed(), QStringList{"Chi nhánh Sài Gòn"});
        pick("Chi nhánh Sài Gòn");
        QCOMPARE(chooser->branchBox()->text(), "Chi nhánh Sài Gòn");
        QCOMPARE(chooser->branchAddressText(), "1 Tràng Tiền");
        QCOMPARE(reports_.lines.last(), "branch:B-2:Chi nhánh Sài Gòn");
    }

    void theLoadingChooserIsInert() {
        // The loading chooser takes no options and shows only placeholders.
        auto* loading = new EKycChooseAddressLoading();
        host(loading);
        for (EKycChooseBox* box : loading->boxes()) {
            QCOMPARE(box->text(), "Đang tải ...");
            QTest::mouseClick(box, Qt::LeftButton);
        }
        // Clicking each placeholder box pushed no picker page.
        QCOMPARE(module_->stack(), (QStringList{"EKycStepOne", "host"}));
        QVERIFY(!loading->detailField()->isEnabled());
        QCOMPARE(loading->detailField()->placeholderText(), "Đang tải...");
        // The detail field is disabled, so the typed keys are dropped.
        QTest::keyClicks(loading->detailField(), "abc");
        QCOMPARE(loading->detailField()->text(), QString());
        QVERIFY_LAYOUT(module_->checkLayoutAndSave("step_four_choose_address_loading.png"));
    }

    void searchFindsNamesWithOrWithoutAccentsAndCodes_data() {
        // Each row pairs a search text with the province names expected to remain. An empty search
        // keeps every province, and "hcm" matches through the code rather than the name.
        QTest::addColumn<QString>("search");
        QTest::addColumn<QStringList>("found");
        QTest::newRow("empty") << "" << QStringList{"Hà Nội", "Hồ Chí Minh"};
        QTest::newRow("capitals without accents") << "HA NOI" << QStringList{"Hà Nội"};
        QTest::newRow("inside the name") << "chi" << QStringList{"Hồ Chí Minh"};
        QTest::newRow("with accents") << "Hồ" << QStringList{"Hồ Chí Minh"};
        QTest::newRow("part of a code") << "hcm" << QStringList{"Hồ Chí Minh"};
        QTest::newRow("nothing") << "Đà Nẵng" << QStringList{};
    }

    void searchFindsNamesWithOrWithoutAccentsAndCodes() {
        QFETCH(QString, search);
        QFETCH(QStringList, found);
        auto* chooser = showAddress("", "", "");
        open(chooser->provinceBox());
        auto* picker = qobject_cast<EKycSearchableList*>(module_->top());
        typeText(picker->searchField(), search);
        // The model's filtered items and the visible QListWidget rows must agree in count.
        QCOMPARE(names(picker->filteredItems()), found);
        QCOMPARE(picker->list()->count(), found.size());
    }

    void searchKeepsWardsAndDistrictsFindable() {
        // The filter is static, so it is tested directly on hand-made entries without any widget.
        const QList<EKycSearchableListModel> items{{"D-1", "Quận Đống Đa"},
                                                   {"D-2", "Huyện Ứng Hòa"}};
        // The search name is derived when the entry is built: accents are stripped and Đ becomes
        // D, so "Quận Đống Đa" gives "Quan Dong Da".
        QCOMPARE(items[0].itemSearchName, "Quan Dong Da");
        QCOMPARE(names(EKycSearchableList::filter(items, "dong")), QStringList{"Quận Đống Đa"});
        // A query of several words, "ung hoa", matches across the blank in the stripped name.
        QCOMPARE(names(EKycSearchableList::filter(items, "ung hoa")), QStringList{"Huyện Ứng Hòa"});
    }

private:
    EKycChooseAddress* showAddress(const QString& province, const QString& district,
                                   const QString& ward) {
        // All five callbacks write into test members, so the tests can check every report the
        // chooser makes.
        EKycChooseAddress::Options options;
        options.provinceList = provinces();
        options.initialProvinceCode = province;
        options.initialDistrictCode = district;
        options.initialWardCode = ward;
        options.onProvinceSelected = reports_.record("province");
        options.onDistrictSelected = reports_.record("district");
        options.onWardSelected = reports_.record("ward");
        options.onDetailChanged = [this](const QString& text) { detail_ = text; };
        options.onDetailFocusLost = [this] { ++focusLost_; };
        auto* chooser = new EKycChooseAddress(options);
        host(chooser);
        return chooser;
    }

    // Puts the widget on a page of its own over the module's first page.
    void host(QWidget* widget) {
        // The object name "host" is what open, back and pick wait for to know the picker has
        // closed.
        auto* page = new platform::Page();
        page->setObjectName("host");
        auto* column = new QVBoxLayout(page);
        column->setContentsMargins(16, 16, 16, 16);
        column->addWidget(widget);
        column->addStretch();
        module_->navigator()->push(page);
        // Clicks and setFocus need a visible widget in the active window, so the helper waits for
        // both before returning.
        QTRY_VERIFY(widget->isVisible());
        QApplication::setActiveWindow(page->window());
        QTRY_VERIFY(page->window()->isActiveWindow());
    }

    void open(EKycChooseBox* box) {
        // Waits until the picker is on top and its list is visible, so the following listed or
        // pick calls see a laid-out list.
        QTest::mouseClick(box, Qt::LeftButton);
        QTRY_COMPARE(module_->top()->objectName(), "EKycSearchableList");
        QTRY_VERIFY(qobject_cast<EKycSearchableList*>(module_->top())->list()->isVisible());
    }

    // The names the open picker lists.
    QStringList listed() const {
        return names(qobject_cast<EKycSearchableList*>(module_->top())->filteredItems());
    }

    void back() {
        // Leaves through the picker's back row instead of a pick, so no selection is made.
        auto* picker = qobject_cast<EKycSearchableList*>(module_->top());
        QTest::mouseClick(picker->backRow(), Qt::LeftButton);
        QTRY_COMPARE(module_->top()->objectName(), "host");
    }

    // Picks the entry and waits until the chooser has reported it.
    void pick(const QString& name) {
        // Remembers the report count so the wait at the end notices the new report.
        const int reported = reports_.lines.size();
        auto* picker = qobject_cast<EKycSearchableList*>(module_->top());
        QListWidget* list = picker->list();
        // Exactly one row must carry the exact name, otherwise the test fails instead of clicking
        // an ambiguous row.
        const auto rows = list->findItems(name, Qt::MatchExactly);
        QCOMPARE(rows.size(), 1);
        // List rows are not widgets, so the click goes to the viewport at the centre of the row's
        // rectangle.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(rows.first()).center());
        QTRY_COMPARE(module_->top()->objectName(), "host");
        // The report can arrive after the picker page has popped, so the helper waits for it
        // separately.
        QTRY_VERIFY(reports_.lines.size() > reported);
    }

    std::unique_ptr<ModuleHarness> module_;
    Reports reports_;
    QString detail_;
    int focusLost_ = 0;
};

QTEST_MAIN(EKycChooseAddressTest)
#include "ekyc_choose_address_test.moc"
