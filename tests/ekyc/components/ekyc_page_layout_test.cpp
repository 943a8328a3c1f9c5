/*
 * Checks EKycPageLayout helpers on a 360-pixel-wide host. padded wraps one row in the margins
 * given, and columnOf sets a column's margins and packs its rows with no spacing. betweenSides
 * keeps 16 pixels clear on each side, and scrollBody puts content in a scroll area that touch
 * drags and the wheel move with no visible bar. Each test builds its widgets, shows them with
 * layOut, then compares positions mapped into the host.
 */
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

#include "ekyc/components/ekyc_page_layout.h"
#include "support/touch_input.h"
#include "support/widget_input.h"

using namespace ekyc;

// Margins must be a registered metatype before it can serve as a QTest data column.
Q_DECLARE_METATYPE(EKycPageLayout::Margins)

namespace {

constexpr int kWidth = 360;
constexpr int kRowHeight = 20;

QWidget* fixedRow() {
    auto* row = new QWidget();
    row->setFixedHeight(kRowHeight);
    return row;
}

// Lays host out at the screen's width and height, as a page is.
void layOut(QWidget& host) {
    host.resize(kWidth, 200);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
}

}  // namespace

// Every call names the sides it keeps clear: a row must stand exactly where its margins say,
// on the side they name.
class EKycPageLayoutTest : public QObject {
    Q_OBJECT

private slots:
    void rowsKeepTheSidesTheyName_data() {
        QTest::addColumn<EKycPageLayout::Margins>("margins");
        QTest::addColumn<QRect>("place");
        // Sixteen on each side gives x 16 and width 360 - 32 = 328; top and bottom default to 0.
        QTest::newRow("both sides") << EKycPageLayout::Margins{.left = 16, .right = 16}
                                    << QRect(16, 0, kWidth - 32, kRowHeight);
        QTest::newRow("left only")
            << EKycPageLayout::Margins{.left = 16} << QRect(16, 0, kWidth - 16, kRowHeight);
        QTest::newRow("wider left") << EKycPageLayout::Margins{.left = 40, .right = 16}
                                    << QRect(40, 0, kWidth - 56, kRowHeight);
        // With no side margins the row spans the full 360 and starts 20 down.
        QTest::newRow("top and bottom")
            << EKycPageLayout::Margins{.top = 20, .bottom = 24} << QRect(0, 20, kWidth, kRowHeight);
    }

    void rowsKeepTheSidesTheyName() {
        QFETCH(EKycPageLayout::Margins, margins);
        QFETCH(QRect, place);
        QWidget rowHost;
        // Both hosts are checked against the same place, so columnOf given no margins must add
        // none, and every offset comes from padded.
        auto* rowColumn = EKycPageLayout::columnOf(&rowHost);
        QWidget* row = fixedRow();
        rowColumn->addWidget(EKycPageLayout::padded(row, margins));
        rowColumn->addStretch();

        QWidget columnHost;
        auto* column = EKycPageLayout::columnOf(&columnHost, margins);
        QWidget* first = fixedRow();
        QWidget* second = fixedRow();
        column->addWidget(first);
        column->addWidget(second);
        column->addStretch();

        layOut(rowHost);
        layOut(columnHost);
        QCOMPARE(row->mapTo(&rowHost, QPoint(0, 0)), place.topLeft());
        QCOMPARE(row->size(), place.size());
        QCOMPARE(first->geometry(), place);
        // The rows of a column touch: what stands between them is written as a gap.
        QCOMPARE(second->geometry(), place.translated(0, kRowHeight));
        // The padded wrapper is as tall as the row plus its top and bottom margins, for example 20
        // + 20 + 24 = 64 in the last data row.
        QCOMPARE(rowHost.layout()->itemAt(0)->widget()->height(),
                 kRowHeight + margins.top + margins.bottom);
    }

    void betweenSidesKeepsSixteenFromBoth() {
        QWidget host;
        auto* column = EKycPageLayout::columnOf(&host);
        QWidget* row = fixedRow();
        column->addWidget(EKycPageLayout::betweenSides(row));
        column->addStretch();
        layOut(host);
        QCOMPARE(QRect(row->mapTo(&host, QPoint(0, 0)), row->size()),
                 QRect(16, 0, kWidth - 32, kRowHeight));
    }

    // A phone has neither wheel nor bar: the body follows one finger, and a flick carries on
    // after it lifts. A desktop's wheel keeps working.
    void theBodyFollowsOneFingerAndTheWheel() {
        QWidget page;
        auto* content = new QWidget();
        auto* column = EKycPageLayout::columnOf(content);
        QList<QPushButton*> buttons;
        // Thirty 48-pixel buttons make the content well over the 640-pixel page, so the body can
        // scroll.
        for (int i = 0; i < 30; ++i) {
            buttons << new QPushButton(QStringLiteral("Tiếp tục %1").arg(i));
            buttons.last()->setFixedHeight(48);
            column->addWidget(EKycPageLayout::betweenSides(buttons.last()));
        }
        QScrollArea* body = EKycPageLayout::scrollBody(&page, content);
        page.resize(kWidth, 640);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        QScrollBar* position = body->verticalScrollBar();

        // A 200-pixel drag that carries the position past 200 shows the flick kept moving after
        // the finger lifted.
        TouchInput::drag(buttons[3], QPoint(0, -200));
        QVERIFY2(position->value() > 200, "a flick carries the page on past the finger");
        // dragIntoView reports whether the button came into view; the last one needs the position
        // at its maximum, and the first needs it back at 0.
        QVERIFY(TouchInput::dragIntoView(buttons.last()));
        QCOMPARE(position->value(), position->maximum());
        QVERIFY(TouchInput::dragIntoView(buttons.first()));
        QCOMPARE(position->value(), 0);

        wheel(body->viewport(), -120);
        QTRY_VERIFY(position->value() > 0);
        // The wheel moves the body while the vertical bar stays hidden.
        QVERIFY(!body->verticalScrollBar()->isVisible());
    }
};

QTEST_MAIN(EKycPageLayoutTest)
#include "ekyc_page_layout_test.moc"
