#include <QApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QWindow>

#include <QWheelEvent>

#include "platform/ui/touch_scroll.h"

namespace {

// A phone-wide row of buttons twice as wide as its view.
struct Row {
    QScrollArea area;
    QList<QPushButton*> buttons;
    int taps = 0;

    Row() {
        auto* content = new QWidget();
        auto* layout = new QHBoxLayout(content);
        for (int i = 0; i < 6; ++i) {
            auto* button = new QPushButton(QStringLiteral("TK %1 ký tự").arg(i + 3));
            button->setFixedSize(100, 40);
            QObject::connect(button, &QPushButton::clicked, [this] { ++taps; });
            layout->addWidget(button);
            buttons << button;
        }
        area.setWidget(content);
        area.setWidgetResizable(true);
        area.resize(320, 60);
        platform::TouchScroll::enable(&area);
        area.show();
    }
};

}  // namespace

class TouchScrollTest : public QObject {
    Q_OBJECT

private slots:
    void noDesktopBarTakesRoom() {
        Row row;
        QVERIFY(QTest::qWaitForWindowExposed(&row.area));
        QVERIFY(!row.area.horizontalScrollBar()->isVisible());
        QVERIFY(!row.area.verticalScrollBar()->isVisible());
        QCOMPARE(row.area.viewport()->height(), 60 - 2 * row.area.frameWidth());
    }

    void aDragSlidesTheRow() {
        Row row;
        QVERIFY(QTest::qWaitForWindowExposed(&row.area));
        QWindow* window = row.area.windowHandle();
        const QPoint start = row.area.viewport()->mapTo(&row.area, QPoint(280, 30));
        QTest::mousePress(window, Qt::LeftButton, {}, start);
        for (int step = 1; step <= 12; ++step) {
            QTest::mouseMove(window, start - QPoint(20 * step, 0));
            // The finger moves at a finger's pace; the scroller follows on its own clock.
            QTest::qWait(20);
        }
        QTest::mouseRelease(window, Qt::LeftButton, {}, start - QPoint(240, 0));
        QTRY_VERIFY(row.area.horizontalScrollBar()->value() > 100);
        QCOMPARE(row.taps, 0);
    }

    void theWheelSlidesTheRow() {
        Row row;
        QVERIFY(QTest::qWaitForWindowExposed(&row.area));
        const QPointF at = QRectF(row.area.viewport()->rect()).center();
        // A sideways swipe of a touchpad.
        QWheelEvent swipe(at, row.area.viewport()->mapToGlobal(at), {}, {-120, 0}, Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(row.area.viewport(), &swipe);
        QTRY_VERIFY(row.area.horizontalScrollBar()->value() > 0);
    }

    void aTapStillPressesTheButton() {
        Row row;
        QVERIFY(QTest::qWaitForWindowExposed(&row.area));
        QTest::mouseClick(row.buttons[1], Qt::LeftButton);
        QCOMPARE(row.taps, 1);
    }
};

QTEST_MAIN(TouchScrollTest)
#include "touch_scroll_test.moc"
