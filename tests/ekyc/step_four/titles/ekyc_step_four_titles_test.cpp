/*
 * Checks the step-four title widgets, the detail button and the row of checked buttons, each built
 * on its own without a page or a service. The `texts` helper gathers the non-empty label texts of
 * a widget, and most tests compare that list with what a widget should show. Other tests check
 * that a detail button calls back once per click and that a row marks the tapped option before its
 * callback runs. A gallery page and a narrow-page check then test how the widgets lay out
 * together.
 */
#include <QLabel>
#include <QTest>
#include <QVBoxLayout>

#include "ekyc/step_four/components/checked_buttons/ekyc_checked_button.h"
#include "ekyc/step_four/components/checked_buttons/ekyc_checked_buttons.h"
#include "ekyc/step_four/components/titles/ekyc_detail_button.h"
#include "ekyc/step_four/components/titles/ekyc_step_four_title_content_with_dot.h"
#include "ekyc/step_four/components/titles/ekyc_step_four_title_text.h"
#include "ekyc/step_four/components/titles/ekyc_step_four_title_with_card.h"
#include "ekyc/step_four/components/titles/ekyc_step_four_title_with_house.h"
#include "ekyc/step_four/components/titles/ekyc_step_four_title_with_person.h"
#include "ekyc/step_four/components/titles/ekyc_step_four_title_with_pointer.h"
#include "support/layout_check.h"

using namespace ekyc;

namespace {

// Returns the texts in the order findChildren yields the labels, so each expected list in the
// tests also fixes that order, with content before the bullet and the title.
QStringList texts(const QWidget* widget) {
    QStringList shown;
    for (const QLabel* label : widget->findChildren<QLabel*>()) {
        if (!label->text().isEmpty()) {
            shown << label->text();
        }
    }
    return shown;
}

}  // namespace

class EKycStepFourTitlesTest : public QObject {
    Q_OBJECT

private slots:
    // The bullet label shows unless hideDot is set, and the " (*)" label appears only when
    // isRequired is set; the other texts are the same in every row.
    void contentWithDot_data() {
        QTest::addColumn<bool>("isRequired");
        QTest::addColumn<bool>("hideDot");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("plain") << false << false << QStringList{"1900123456", "•", "Số tài khoản:"};
        QTest::newRow("required") << true << false
                                  << QStringList{"1900123456", "•", "Số tài khoản:", " (*)"};
        QTest::newRow("no dot") << false << true << QStringList{"1900123456", "Số tài khoản:"};
    }

    void contentWithDot() {
        QFETCH(bool, isRequired);
        QFETCH(bool, hideDot);
        QFETCH(QStringList, shown);
        // The "1900" given here is replaced by setContent, so every expected list carries only the
        // full number.
        EKycStepFourTitleContentWithDot row("Số tài khoản:", "1900", isRequired, hideDot);
        row.setContent("1900123456");
        QCOMPARE(row.content(), "1900123456");
        QCOMPARE(texts(&row), shown);
    }

    void theDetailButtonCallsBack() {
        int pressed = 0;
        EKycDetailButton button("Chi tiết", [&] { ++pressed; });
        // mouseClick with no position clicks the centre, so the size given here sets where the
        // click lands.
        button.resize(63, 29);
        button.show();
        QTest::mouseClick(&button, Qt::LeftButton);
        QCOMPARE(pressed, 1);
    }

    void aTapShowsTheSelectionBeforeThePageHearsOfIt() {
        QList<bool> selectedWhenCalled;
        // Starts as nullptr because the lambda captures it by reference; the lambda reads it only
        // when a tap calls it, after the assignment below.
        EKycCheckedButtons* row = nullptr;
        row = new EKycCheckedButtons(
            {{0, "Có", "0"}, {1, "Không", "1"}},
            [&](const EKycCheckedButtonModel& option) {
                // Records whether the tapped button was already selected when the callback ran.
                // The expected {true} shows that the callback ran once and came after the
                // selection.
                selectedWhenCalled << row->button(option.index)->isSelected();
                QCOMPARE(option.tag, "1");
            },
            -1);
        row->show();
        // Clicks at (8, 8), which falls inside the second button, "Không", whose tag is "1".
        QTest::mouseClick(row->button(1), Qt::LeftButton, {}, QPoint(8, 8));
        QCOMPARE(selectedWhenCalled, QList<bool>{true});
        QCOMPARE(row->selectedIndex(), 1);
        QVERIFY(!row->button(0)->isSelected());
        delete row;
    }

    void gallery() {
        QWidget page;
        auto* column = new QVBoxLayout(&page);
        column->addWidget(new EKycStepFourTitleText("I. Thông tin bổ sung", 14, Qt::AlignLeft));
        column->addWidget(new EKycStepFourTitleWithCard("Thẻ ghi nợ"));
        column->addWidget(
            new EKycStepFourTitleWithHouse("Lựa chọn địa chỉ nhận thẻ", " (Miễn phí vận chuyển)"));
        column->addWidget(new EKycStepFourTitleWithPerson("Người giới thiệu"));
        column->addWidget(new EKycStepFourTitleWithPointer("TÀI KHOẢN THANH TOÁN"));
        column->addWidget(
            new EKycStepFourTitleContentWithDot("Email đăng ký dịch vụ", "a@kestal.vn", true));
        auto* button = new EKycDetailButton("Chi tiết", nullptr);
        button->setFixedSize(63, 29);
        column->addWidget(button);
        column->addWidget(new EKycCheckedButtons(
            {{0, "Nam   ", "0"}, {1, "Nữ", "1"}}, [](const EKycCheckedButtonModel&) {}, 0));
        // As on a page, room left over stays below the rows.
        column->addStretch();
        page.resize(360, 420);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        // The third item is the house title. Its one non-empty label holds the title followed by
        // the subtitle wrapped in <i>, so both are drawn by a single label.
        QCOMPARE(texts(column->itemAt(2)->widget()),
                 QStringList{"Lựa chọn địa chỉ nhận thẻ<i> (Miễn phí vận chuyển)</i>"});
        QVERIFY_LAYOUT(LayoutCheck::checkAndPicture(&page, "step_four_titles.png"));
    }

    void aSubtitleRunsOnAfterItsTitleOnANarrowScreen() {
        QWidget page;
        auto* column = new QVBoxLayout(&page);
        column->setContentsMargins(16, 0, 16, 0);
        auto* title =
            new EKycStepFourTitleWithHouse("Lựa chọn địa chỉ nhận thẻ", " (Miễn phí vận chuyển)");
        column->addWidget(title);
        column->addStretch();
        page.resize(320, 200);
        page.show();
        LayoutCheck::settle(&page);
        // Takes the last QLabel child as the one that holds the title together with its subtitle.
        auto* text = title->findChildren<QLabel*>().last();
        QCOMPARE(text->textFormat(), Qt::RichText);
        // Two lines at most: title and subtitle share their lines instead of a ragged column.
        QVERIFY2(text->height() <= 2 * text->fontMetrics().lineSpacing() + 2,
                 qPrintable(QString::number(text->height())));
    }
};

QTEST_MAIN(EKycStepFourTitlesTest)
#include "ekyc_step_four_titles_test.moc"
