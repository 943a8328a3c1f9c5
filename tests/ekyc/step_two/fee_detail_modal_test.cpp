/*
 * Tests the fee schedule modal that opens from step two's fee link. Each test gets a fresh
 * ModuleHarness in init, which is dropped in cleanup. openStepTwo pushes step two, and
 * openSchedule clicks its fee link and waits until FeeDetailModal is on top of the stack. The
 * checks read the modal's labels by object name through shown and allTexts, compare row sizes and
 * fills, and confirm that closing the modal leaves step two and its notifier as they were with no
 * service request sent. openStepTwo must run before openSchedule, because openSchedule casts the
 * top page to EKycStepTwo.
 */
#include <QAbstractButton>
#include <QLabel>
#include <QTest>

#include "ekyc/components/ekyc_text_field.h"
#include "ekyc/step_two/ekyc_step_two.h"
#include "ekyc/step_two/ekyc_step_two_notifier.h"
#include "ekyc/step_two/fee_modal/fee_detail_modal.h"
#include "ekyc/step_two/fee_modal/fee_detail_modal_notifier.h"
#include "platform/ui/navigator.h"
#include "support/layout_check.h"
#include "support/module_harness.h"

using namespace ekyc;

class FeeDetailModalTest : public QObject {
    Q_OBJECT

private slots:
    // A new harness for each test function, so no navigator stack or notifier state carries over
    // between tests.
    void init() { module_ = std::make_unique<ModuleHarness>(); }
    void cleanup() { module_.reset(); }

    void theScheduleListsTheFourPackages() {
        openStepTwo();
        openSchedule();

        // shown returns the labels in findChildren order, so the expected lists run from the top
        // package row to the bottom one.
        QCOMPARE(shown("fee"), (QStringList{"0 - 38 triệu", "0 - 77 triệu", "0 - 154 triệu",
                                            "38.5 triệu - 385 triệu"}));
        QCOMPARE(shown("feeOrigional"), (QStringList{"0 - 38.5 triệu", "2.2 triệu-110 triệu",
                                                     "11 triệu-220 triệu", "55 triệu-550 triệu"}));
        const QStringList examples = shown("example");
        QCOMPARE(examples.size(), 4);
        // An example label holds several numbers separated by newlines, so it is split and
        // compared line by line; the first package's label gives two entries.
        QCOMPARE(examples[0].split('\n'), (QStringList{"3333888333888", "66668888666888"}));
        QCOMPARE(examples[1].split('\n'),
                 (QStringList{"Miễn phí số điện thoại", "0909090966", "2828282828282"}));
        QCOMPARE(examples[2].split('\n'),
                 (QStringList{"Miễn phí số ngày sinh", "12121996, 2828282,", "666555666"}));
        // The fourth example is a single line, so it is compared whole.
        QCOMPARE(examples[3], QStringLiteral("668, 7779, 88688"));
        // Every original-price label must be struck through and painted with the ARGB colour
        // 0xFFE10700.
        for (QLabel* struck : modal()->findChildren<QLabel*>("feeOrigional")) {
            QVERIFY(struck->font().strikeOut());
            QCOMPARE(struck->palette().color(QPalette::WindowText).rgba(), 0xFFE10700u);
        }
        for (const QString& text :
             {"VIP", "13 - 15 ký tự", "DELUXE", "10- 12 ký tự", "LUXURY", "7- 9 ký tự", "PREMIUM",
              "3- 6 ký tự", "Gói", "Phí đăng ký", "Ví dụ"}) {
            // QVERIFY2 puts the missing text into the failure message.
            QVERIFY2(allTexts().contains(text), qPrintable(text));
        }
        // One header of 46 pixels plus four rows of 73, the row height the next test checks: 46 +
        // 292 = 338.
        QCOMPARE(modal()->findChild<QWidget*>("feeTable")->height(), 46 + 4 * 73);
        snapshot("fee_detail_modal.png");
    }

    void rowsAlternateWhiteAndGreyByTheirNumber() {
        openStepTwo();
        openSchedule();
        // The fill list below assumes findChildren returns the rows top to bottom.
        const auto rows = modal()->findChildren<QWidget*>("feeRow");
        QCOMPARE(rows.size(), 4);
        // Rows 0 and 2 are white and rows 1 and 3 grey, so the fill follows the row's index.
        const QList<QRgb> fills{0xFFFFFFFF, 0xFFF5F6F7, 0xFFFFFFFF, 0xFFF5F6F7};
        for (int i = 0; i < rows.size(); ++i) {
            QCOMPARE(rows[i]->height(), 73);
            // Above the texts, clear of the rounded corners.
            const QImage picture = rows[i]->grab().toImage();
            // grab renders the row on its own, so (20, 6) is in the row's own coordinates.
            QCOMPARE(picture.pixel(20, 6), fills[i]);
        }
    }

    void closingUncoversTheStepUnchanged() {
        openStepTwo();
        auto* stepTwo = qobject_cast<EKycStepTwo*>(module_->top());
        QTest::mouseClick(stepTwo->tailField(), Qt::LeftButton);
        // Waits for the focus before typing so that the key clicks reach the field.
        QTRY_VERIFY(stepTwo->tailField()->hasFocus());
        QTest::keyClicks(stepTwo->tailField(), "6868686");
        auto* holder = module_->scope()->read<EKycStepTwoNotifier>();
        // Typing into the tail field selects tail type 1 in the notifier.
        QCOMPARE(holder->selectedTailNumberType(), 1);

        openSchedule();
        // The step stays drawn beneath the translucent overlay.
        QVERIFY(stepTwo->isVisible());
        QVERIFY(modal()->isVisible());
        QTest::mouseClick(modal()->closeButton(), Qt::LeftButton);
        // The close button pops only the modal, leaving step one and step two.
        QTRY_COMPARE(module_->stack(), (QStringList{"EKycStepOne", "EKycStepTwo"}));
        QCOMPARE(module_->top(), stepTwo);
        QCOMPARE(stepTwo->tailField()->text(), QStringLiteral("6868686"));
        QCOMPARE(holder->tailNumber(), QStringLiteral("6868686"));
        QCOMPARE(holder->selectedTailNumberType(), 1);
        QCOMPARE(holder->specialNumberType(), EKycStepTwoNotifier::kTailNumberType);
        // Opening and closing the schedule must not send any request to the fake service.
        QVERIFY(module_->service().requests().isEmpty());

        // Opening it again still shows exactly four packages, so the notifier's list is neither
        // cleared nor doubled by a close.
        openSchedule();
        QCOMPARE(module_->scope()->read<FeeDetailModalNotifier>()->lstFeeDetailModel().size(), 4);
        QCOMPARE(modal()->findChildren<QWidget*>("feeRow").size(), 4);
    }

private:
    // Lets pending layouts settle so the picture shows what the customer would see.
    void snapshot(const QString& name) {
        QTest::qWait(50);
        QVERIFY_LAYOUT(module_->checkLayoutAndSave(name));
    }

    void openStepTwo() {
        // The step takes an empty QString. processEvents lets the push finish before the test
        // reads module_->top().
        module_->navigator()->push(new EKycStepTwo(QString()));
        QCoreApplication::processEvents();
    }

    void openSchedule() {
        auto* stepTwo = qobject_cast<EKycStepTwo*>(module_->top());
        // Fails the test when the top page is not step two.
        QVERIFY(stepTwo);
        QTest::mouseClick(stepTwo->feeLink(), Qt::LeftButton);
        // QTRY_COMPARE polls until the modal stands above step one and step two.
        QTRY_COMPARE(module_->stack(),
                     (QStringList{"EKycStepOne", "EKycStepTwo", "FeeDetailModal"}));
    }

    // Null when the top page is not the modal.
    FeeDetailModal* modal() const { return qobject_cast<FeeDetailModal*>(module_->top()); }

    QStringList shown(const QString& name) const {
        QStringList texts;
        // Collects every descendant label that has this object name, which is one per row for the
        // per-row names.
        for (QLabel* label : modal()->findChildren<QLabel*>(name)) {
            texts << label->text();
        }
        return texts;
    }

    QStringList allTexts() const {
        QStringList texts;
        // Without a name, every label in the modal is collected, including the header and package
        // names.
        for (QLabel* label : modal()->findChildren<QLabel*>()) {
            texts << label->text();
        }
        return texts;
    }

    std::unique_ptr<ModuleHarness> module_;
};

QTEST_MAIN(FeeDetailModalTest)
#include "fee_detail_modal_test.moc"
