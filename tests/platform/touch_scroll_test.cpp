/*
 * Tests the touch scrolling that TouchScroll::enable adds to Qt scroll views, and field scrolling
 * above the keyboard through FieldIntoView. Row is a 320x60 sideways strip of six buttons. Column
 * is a phone page that holds the common controls, a self-scrolling rules box, a Row and a far-down
 * field. Tests drive them with mouse, wheel and synthetic touch from TouchInput. PressCounter
 * shows whether a gesture reached a control. The checks cover hidden scroll bars, drags never
 * becoming taps, taps acting at once, the innermost movable view taking a drag, a touch stopping a
 * fling, and fields kept above the keyboard.
 */
#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QScroller>
#include <QTest>
#include <QTextBrowser>
#include <QWheelEvent>
#include <QWindow>

#include "platform/ui/field_into_view.h"
#include "platform/ui/touch_scroll.h"
#include "support/press_counter.h"
#include "support/touch_input.h"

namespace {

// A phone-wide row of buttons twice as wide as its view.
struct Row {
    // Owns the content widget once setWidget is called, so the buttons die with the area.
    QScrollArea area;
    // Kept so tests can start a drag on one button.
    QList<QPushButton*> buttons;
    int taps = 0;

    // Six fixed 100x40 buttons, plus layout margins and spacing, make content well over 600 wide
    // in a 320-wide view, so the row can slide sideways. Every click adds to taps, so tests can
    // prove a drag was no tap.
    explicit Row(QWidget* parent = nullptr) : area(parent) {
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
    }
};

// A page of a phone: one column of the controls a customer meets, with a box whose text
// scrolls on its own and a sideways row, over more than a window's height.
struct Column {
    QScrollArea page;
    // Each control made here is added to the content's layout in the constructor, so the page's
    // content owns and deletes it.
    QPushButton* button = new QPushButton(QStringLiteral("Tiếp tục"));
    QRadioButton* choice = new QRadioButton(QStringLiteral("Nữ"));
    QPushButton* checked = new QPushButton(QStringLiteral("Không"));
    QLineEdit* box = new QLineEdit();
    QComboBox* dropDown = new QComboBox();
    QListWidget* list = new QListWidget();
    QTextBrowser* rules = new QTextBrowser();
    // Ends before the page, so the page's content never deletes a member of the column.
    Row row;
    QLineEdit* lastField = new QLineEdit();
    int clicks = 0;
    int picks = 0;

    // Builds the column in the given window size and shows it.
    explicit Column(QSize window) {
        auto* content = new QWidget();
        auto* column = new QVBoxLayout(content);
        column->setContentsMargins(16, 16, 16, 16);
        checked->setCheckable(true);
        dropDown->addItems({QStringLiteral("Lương"), QStringLiteral("Tiết kiệm")});
        list->addItems({QStringLiteral("Hà Nội"), QStringLiteral("Hồ Chí Minh")});
        list->setFixedHeight(100);
        // Forty lines in a 150-high box give the rules box a scroll of its own, inside the page.
        QString text;
        for (int line = 0; line < 40; ++line) {
            text += QStringLiteral("Quy định %1\n").arg(line);
        }
        rules->setPlainText(text);
        rules->setFixedHeight(150);
        // Each control is at least 48 high. The unnamed radio button sits beside choice in the
        // same column.
        for (QWidget* control : QList<QWidget*>{button, choice, new QRadioButton("Nam"), checked,
                                                box, dropDown, list, rules}) {
            control->setMinimumHeight(48);
            column->addWidget(control);
        }
        // The row's height is its content hint plus the frame on both edges, so it needs no
        // vertical scroll and only slides sideways.
        row.area.setFixedHeight(row.area.widget()->sizeHint().height() + 2 * row.area.frameWidth());
        column->addWidget(&row.area);
        // 900 px of space puts lastField below either window's height (780 or 640), so the page
        // can scroll, and focusing that field needs it brought into view.
        column->addSpacing(900);
        column->addWidget(lastField);
        QObject::connect(button, &QPushButton::clicked, [this] { ++clicks; });
        QObject::connect(list, &QListWidget::itemClicked, [this] { ++picks; });
        page.setWidget(content);
        page.setWidgetResizable(true);
        page.resize(window);
        // The page, the list and the rules box each become their own touch view, nested inside the
        // page like the row.
        platform::TouchScroll::enable(&page);
        platform::TouchScroll::enable(list);
        platform::TouchScroll::enable(rules);
        page.show();
    }

    // Maps data-row names to widgets. QHash::value returns nullptr for a name not listed, and
    // kControls uses only listed names.
    QWidget* control(const QString& name) const {
        const QHash<QString, QWidget*> controls{{"button", button},          {"choice", choice},
                                                {"checked button", checked}, {"box", box},
                                                {"drop-down", dropDown},     {"list row", list}};
        return controls.value(name);
    }

    // The page's vertical offset; 0 means not scrolled.
    int position() const { return page.verticalScrollBar()->value(); }
};

// Two phone window sizes, both shorter than the column's content.
const QList<QSize> kWindows{{360, 780}, {320, 640}};
const QStringList kControls{"button", "box", "choice", "checked button", "drop-down", "list row"};

// Radio buttons are touched 10 px from their left edge at mid-height. A list is touched at the
// centre of its second item, mapped from viewport to list coordinates, which
// aTapActsTheMomentTheFingerLifts checks through currentRow() being 1. Other controls are touched
// at their centre.
QPoint whereToTouch(QWidget* control) {
    if (qobject_cast<QRadioButton*>(control) != nullptr) {
        return QPoint(10, control->height() / 2);
    }
    if (auto* list = qobject_cast<QListWidget*>(control)) {
        return list->viewport()->mapTo(list, list->visualItemRect(list->item(1)).center());
    }
    return control->rect().center();
}

}  // namespace

class TouchScrollTest : public QObject {
    Q_OBJECT

private slots:
    // Both bars stay hidden, and the viewport keeps the full 60 px less the frame on both edges,
    // so no bar takes room.
    void noDesktopBarTakesRoom() {
        Row row;
        row.area.show();
        QVERIFY(QTest::qWaitForWindowExposed(&row.area));
        QVERIFY(!row.area.horizontalScrollBar()->isVisible());
        QVERIFY(!row.area.verticalScrollBar()->isVisible());
        QCOMPARE(row.area.viewport()->height(), 60 - 2 * row.area.frameWidth());
    }

    // A desktop's mouse drags as a finger does.
    void aMouseDragSlidesTheRow() {
        // The press is 280 px into the viewport, then 12 moves of 20 px leftward come 20 ms apart
        // and the release is 240 px left. The row must pass an offset of 100, and no button counts
        // a tap.
        Row row;
        row.area.show();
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
        row.area.show();
        QVERIFY(QTest::qWaitForWindowExposed(&row.area));
        // Sent at the viewport centre with a sideways angle delta of 120 in magnitude. Starting
        // from offset 0, any move shows as a positive value.
        const QPointF at = QRectF(row.area.viewport()->rect()).center();
        // A sideways swipe of a touchpad.
        QWheelEvent swipe(at, row.area.viewport()->mapToGlobal(at), {}, {-120, 0}, Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(row.area.viewport(), &swipe);
        QTRY_VERIFY(row.area.horizontalScrollBar()->value() > 0);
    }

    // Each control in both windows, where the page can move. Then each control again in a
    // 2000-tall window, where the whole column fits and the page cannot move.
    void dragsNeverReachTheControlTheyStartOn_data() {
        QTest::addColumn<QSize>("window");
        QTest::addColumn<QString>("control");
        QTest::addColumn<bool>("pageCanMove");
        for (const QSize window : kWindows) {
            for (const QString& control : kControls) {
                const QString size =
                    QStringLiteral("%1x%2").arg(window.width()).arg(window.height());
                QTest::addRow("%s %s", qPrintable(control), qPrintable(size))
                    << window << control << true;
            }
        }
        // Where the page has nowhere to go, a drag is still no tap.
        for (const QString& control : kControls) {
            QTest::addRow("%s, page that fits", qPrintable(control))
                << QSize(360, 2000) << control << false;
        }
    }

    // A drag of (25, -140) starts on the target. The page moves only when pageCanMove is true.
    // Whether or not it moves, the control sees no press or release, and no click, pick, check
    // toggle, focus, popup or current row results.
    void dragsNeverReachTheControlTheyStartOn() {
        QFETCH(QSize, window);
        QFETCH(QString, control);
        QFETCH(bool, pageCanMove);
        Column column(window);
        QVERIFY(QTest::qWaitForWindowExposed(&column.page));
        QWidget* target = column.control(control);
        PressCounter reached(target);
        // Captured before the drag, so the later comparison proves the drag toggled nothing.
        const bool checked = column.choice->isChecked() || column.checked->isChecked();

        // Mostly up, a little sideways, as a thumb goes.
        TouchInput::drag(target, QPoint(25, -140));
        QCOMPARE(column.position() > 0, pageCanMove);
        QCOMPARE(reached.presses(), 0);
        QCOMPARE(reached.releases(), 0);
        QCOMPARE(column.clicks, 0);
        QCOMPARE(column.picks, 0);
        QCOMPARE(column.choice->isChecked() || column.checked->isChecked(), checked);
        QVERIFY(!column.box->hasFocus());
        QVERIFY(!column.dropDown->view()->isVisible());
        QCOMPARE(column.list->currentRow(), -1);
    }

    // A tap is handed on whole the moment the finger lifts: the control has acted when the tap
    // returns, with nothing waited for.
    void aTapActsTheMomentTheFingerLifts_data() {
        QTest::addColumn<QString>("control");
        for (const QString& control : kControls) {
            QTest::newRow(qPrintable(control)) << control;
        }
    }

    // Every check runs right after tap returns, with no waiting. The drop-down's popup is closed
    // at the end so it does not outlive the column.
    void aTapActsTheMomentTheFingerLifts() {
        QFETCH(QString, control);
        Column column(QSize(360, 640));
        QVERIFY(QTest::qWaitForWindowExposed(&column.page));
        QWidget* target = column.control(control);
        PressCounter reached(target);

        TouchInput::tap(target, whereToTouch(target));
        QCOMPARE(reached.presses(), 1);
        const QHash<QString, bool> acted{
            {"button", column.clicks == 1},
            {"box", column.box->hasFocus()},
            {"choice", column.choice->isChecked()},
            {"checked button", column.checked->isChecked()},
            {"drop-down", column.dropDown->view()->isVisible()},
            {"list row", column.picks == 1 && column.list->currentRow() == 1}};
        QVERIFY(acted.value(control));
        column.dropDown->hidePopup();
    }

    // A vertical drag in the rules box scrolls that box and not the page. A sideways drag on a row
    // button slides the row and not the page. A vertical drag on the row, which cannot move that
    // way, goes to the page and taps nothing.
    void theInnermostViewThatCanMoveAlongTheDragFollowsIt() {
        Column column(QSize(360, 640));
        QVERIFY(QTest::qWaitForWindowExposed(&column.page));
        QScrollBar* rules = column.rules->verticalScrollBar();
        QScrollBar* row = column.row.area.horizontalScrollBar();

        TouchInput::drag(column.rules, QPoint(0, -100));
        QVERIFY(rules->value() > 0);
        QCOMPARE(column.position(), 0);

        TouchInput::drag(column.row.buttons[1], QPoint(-120, 0));
        QVERIFY(row->value() > 0);
        QCOMPARE(column.position(), 0);

        TouchInput::drag(&column.row.area, QPoint(0, -100));
        QVERIFY(column.position() > 0);
        QCOMPARE(column.row.taps, 0);
    }

    // A flick slides on after the finger lifts; a touch stops it there and presses nothing.
    void aTouchStopsASlideAndPressesNothing() {
        // Six 30 px upward moves 16 ms apart, then a release, leave the page's scroller in
        // Scrolling. A tap at (180, 320), the middle of the 360x640 window, must put it in
        // Inactive at once. The offset then holds for 100 ms, and the content sees no press.
        Column column(QSize(360, 640));
        QVERIFY(QTest::qWaitForWindowExposed(&column.page));
        QScroller* scroller = QScroller::scroller(column.page.viewport());
        const QPoint start = column.button->mapTo(&column.page, column.button->rect().center());
        QPointingDevice* screen = TouchInput::screen();
        QTest::touchEvent(&column.page, screen).press(0, start, &column.page);
        for (int step = 1; step <= 6; ++step) {
            QTest::qWait(16);
            QTest::touchEvent(&column.page, screen)
                .move(0, start - QPoint(0, 30 * step), &column.page);
        }
        QTest::touchEvent(&column.page, screen).release(0, start - QPoint(0, 180), &column.page);
        QCOMPARE(scroller->state(), QScroller::Scrolling);

        PressCounter reached(column.page.widget());
        TouchInput::tap(&column.page, QPoint(180, 320));
        QCOMPARE(scroller->state(), QScroller::Inactive);
        const int stopped = column.position();
        QTest::qWait(100);
        QCOMPARE(column.position(), stopped);
        QCOMPARE(reached.presses(), 0);
    }

    // Each window is tried with no keyboard and with a 280-high keyboard.
    void aFocusedFieldComesIntoViewAboveTheKeyboard_data() {
        QTest::addColumn<QSize>("window");
        QTest::addColumn<int>("keyboardHeight");
        for (const QSize window : kWindows) {
            const QString size = QStringLiteral("%1x%2").arg(window.width()).arg(window.height());
            QTest::addRow("%s, no keyboard", qPrintable(size)) << window << 0;
            QTest::addRow("%s, keyboard", qPrintable(size)) << window << 280;
        }
    }

    // The keyboard rectangle covers the bottom keyboardHeight pixels, or is nullopt when that
    // height is 0. Focusing lastField, far below the fold, must scroll it fully into the viewport
    // and above the keyboard's top.
    void aFocusedFieldComesIntoViewAboveTheKeyboard() {
        QFETCH(QSize, window);
        QFETCH(int, keyboardHeight);
        Column column(window);
        QVERIFY(QTest::qWaitForWindowExposed(&column.page));
        // The window is activated so setFocus can take effect, and QTRY waits for the focus.
        column.page.activateWindow();
        const QRectF keyboard(0, window.height() - keyboardHeight, window.width(), keyboardHeight);
        platform::FieldIntoView::setKeyboardRectangle(keyboardHeight > 0 ? std::optional(keyboard)
                                                                         : std::nullopt);

        column.lastField->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(column.lastField->hasFocus());
        const QRect field(column.lastField->mapTo(&column.page, QPoint(0, 0)),
                          column.lastField->size());
        QVERIFY(column.page.viewport()->geometry().contains(field));
        QVERIFY(field.bottom() < window.height() - keyboardHeight);

        // The field stays clear when the keyboard comes after the focus.
        column.lastField->clearFocus();
        QVERIFY(TouchInput::dragIntoView(column.box));
        TouchInput::tap(column.box);
        QVERIFY(column.box->hasFocus());
        // The keyboard is placed to start at the box's top, covering it after the box already has
        // focus; the box must then still lie within the page.
        platform::FieldIntoView::setKeyboardRectangle(
            QRectF(0, column.box->mapTo(&column.page, QPoint(0, 0)).y(), window.width(), 400));
        const QRect box(column.box->mapTo(&column.page, QPoint(0, 0)), column.box->size());
        QVERIFY(box.top() >= 0);
        QVERIFY(box.bottom() < column.box->mapTo(&column.page, QPoint(0, 0)).y() + 400);
        // The keyboard rectangle is set through a static call, so it is cleared here to keep it
        // out of the next row.
        platform::FieldIntoView::setKeyboardRectangle(std::nullopt);
    }
};

// Builds the application and runs each private slot as a test.
QTEST_MAIN(TouchScrollTest)
#include "touch_scroll_test.moc"
