/*
 * Checks EKycDropDownButton by driving the QComboBox it exposes. A pick from the open popup
 * reports the picked model's id to the callback, but the shown title stays at the index the page
 * gave until setSelectedIndex moves it. Wheel and key steps over the closed box must report and
 * move nothing, and a wheel over the box scrolls the enclosing scroll area instead. Shown owns a
 * window with one drop-down over lengths() and gathers reported ids in picked, so tests read the
 * callback's output after acting on the combo box. Other tests check the popup's row height and
 * fills, and that an out-of-range index shows an empty title.
 */
#include <QAbstractItemView>
#include <QComboBox>
#include <QDir>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

#include "ekyc/components/ekyc_drop_down_button.h"
#include "support/widget_input.h"

using namespace ekyc;

namespace {

// Ids equal list positions here, so a pick of row 0 reports id 0; reportsTheIdOfThePickedModel
// uses ids that differ from positions to tell the two apart.
QList<EKycDropDownButtonModel> lengths() {
    return {{0, "Số đẹp 9 số", "9"},
            {1, "Số đẹp 10 số", "10"},
            {2, "Số đẹp 12 số", "12"},
            {3, "Số đẹp 14 số", "14"}};
}

}  // namespace

class EKycDropDownButtonTest : public QObject {
    Q_OBJECT

    // A drop-down over lengths() showing index, in a window of its own, and the ids it reports.
    struct Shown {
        QWidget window;
        QList<int> picked;
        EKycDropDownButton* dropDown = nullptr;

        // Shown holds a QWidget member, so it can be neither copied nor moved, which keeps the
        // this captured by the callback valid for as long as the drop-down lives inside window.
        explicit Shown(int index) {
            auto* row = new QHBoxLayout(&window);
            dropDown = new EKycDropDownButton(
                lengths(), index, [this](int id) { picked << id; }, &window);
            row->addWidget(dropDown);
            window.resize(360, 80);
            window.show();
        }
    };

private slots:
    // The page owns the selection: picking row 0 while index 2 is shown reports id 0, yet the
    // title stays the third model's until setSelectedIndex(0) is called.
    void reportsThePickAndKeepsThePagesIndex() {
        Shown shown(2);
        auto* dropDown = shown.dropDown;
        QList<int>& picked = shown.picked;
        QCOMPARE(dropDown->shownTitle(), QString("Số đẹp 12 số"));

        QComboBox* combo = dropDown->comboBox();
        // The popup may only be visible after events are processed, so QTRY_VERIFY polls until the
        // list shows before any row geometry is read.
        combo->showPopup();
        QAbstractItemView* list = combo->view();
        QTRY_VERIFY(list->isVisible());
        const QRect first = list->visualRect(list->model()->index(0, 0));
        // Rows are 48 pixels tall, so first.center() lands inside row 0 and the click picks it.
        QCOMPARE(first.height(), 48);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, first.center());

        QCOMPARE(picked, QList<int>{0});
        QCOMPARE(dropDown->shownTitle(), QString("Số đẹp 12 số"));
        dropDown->setSelectedIndex(0);
        QCOMPARE(dropDown->shownTitle(), QString("Số đẹp 9 số"));
    }

    void theOpenMenuIsAPlainWhiteSheetWithoutThePlatformHighlight() {
        Shown shown(2);
        QComboBox* combo = shown.dropDown->comboBox();
        combo->showPopup();
        QAbstractItemView* list = combo->view();
        QTRY_VERIFY(list->isVisible());
        // The viewport is grabbed once, and each row is sampled 4 pixels in from its left edge at
        // its vertical middle, before any title text starts.
        const QImage menu = list->viewport()->grab().toImage();
        const QColor platformHighlight = QGuiApplication::palette().color(QPalette::Highlight);
        for (int row = 0; row < list->model()->rowCount(); ++row) {
            const QRect item = list->visualRect(list->model()->index(row, 0));
            // Left of the title: the row's own fill.
            const QColor fill = menu.pixelColor(item.left() + 4, item.center().y());
            // Every row must show one of the two accepted fills, and neither may be the
            // application palette's Highlight colour.
            QVERIFY2(fill == Qt::white || fill == QColor(0xF5, 0xF6, 0xF7),
                     qPrintable(QStringLiteral("row %1 is %2").arg(row).arg(fill.name())));
            QVERIFY(fill != platformHighlight);
        }
        // A fresh build has no picture folder until some test makes one.
        QDir().mkpath(QStringLiteral(EKYC_TEST_OUTPUT_DIR));
        // The output folder macro is a string literal joined with the file name at compile time.
        QVERIFY(menu.save(QStringLiteral(EKYC_TEST_OUTPUT_DIR "/ekyc_drop_down_menu.png")));
    }

    void reportsTheIdOfThePickedModel() {
        QList<int> picked;
        // Ids 7 and 4 sit at positions 0 and 1, so activated(1) reporting 4 proves the callback
        // gets the model's id and not the row.
        EKycDropDownButton dropDown({{7, "Mục đích khác", "OTHER"}, {4, "Tiết kiệm", "SAVING"}}, 0,
                                    [&](int id) { picked << id; });
        dropDown.show();
        // Emitting activated directly stands for a user pick without opening the popup.
        emit dropDown.comboBox()->activated(1);
        QCOMPARE(picked, QList<int>{4});
    }

    // Only a pick from the open menu changes the choice; the steps a closed combo box takes by
    // itself must not reach the page.
    void aWheelOrKeyOverTheClosedBoxChangesNothing_data() {
        // A row with key 0 sends wheel steps instead; delta is in eighths of a degree, so 120 is
        // one notch, negative downward.
        QTest::addColumn<int>("key");  // 0: a wheel step instead
        QTest::addColumn<int>("delta");
        QTest::newRow("wheel down") << 0 << -120;
        QTest::newRow("wheel up") << 0 << 120;
        QTest::newRow("arrow down") << int(Qt::Key_Down) << 0;
        QTest::newRow("arrow up") << int(Qt::Key_Up) << 0;
        QTest::newRow("page down") << int(Qt::Key_PageDown) << 0;
        QTest::newRow("home") << int(Qt::Key_Home) << 0;
        QTest::newRow("end") << int(Qt::Key_End) << 0;
        // Every title starts with S, so a closed QComboBox's letter search would find a match and
        // move if it were let through.
        QTest::newRow("first letter") << int(Qt::Key_S) << 0;
    }

    void aWheelOrKeyOverTheClosedBoxChangesNothing() {
        QFETCH(int, key);
        QFETCH(int, delta);
        Shown shown(1);
        auto* dropDown = shown.dropDown;
        QList<int>& picked = shown.picked;
        // Focus reaches only widgets in a shown, exposed window, so the wait comes before
        // setFocus.
        QVERIFY(QTest::qWaitForWindowExposed(&shown.window));
        QComboBox* combo = dropDown->comboBox();
        combo->setFocus();
        QTRY_VERIFY(combo->hasFocus());

        // Starting from index 1 of four, both directions have room, so any step that got through
        // would change currentIndex.
        for (int step = 0; step < 2; ++step) {
            if (key != 0) {
                QTest::keyClick(combo, Qt::Key(key));
                continue;
            }
            wheel(combo, delta);
        }

        QCOMPARE(picked, QList<int>{});
        QCOMPARE(combo->currentIndex(), 1);
        QCOMPARE(dropDown->shownTitle(), QString("Số đẹp 10 số"));
        // The popup must also stay closed, so keys such as Down have not opened it.
        QVERIFY(!combo->view()->isVisible());
    }

    void theKeyboardStillOpensTheMenuToPick() {
        Shown shown(1);
        auto* dropDown = shown.dropDown;
        QList<int>& picked = shown.picked;
        QComboBox* combo = dropDown->comboBox();
        combo->setFocus();
        QTRY_VERIFY(combo->hasFocus());

        // Space opens the popup of the focused box; Down moves from current row 1 to row 2 and
        // Return confirms it, reporting id 2.
        QTest::keyClick(combo, Qt::Key_Space);
        QTRY_VERIFY(combo->view()->isVisible());
        QTest::keyClick(combo->view(), Qt::Key_Down);
        QTest::keyClick(combo->view(), Qt::Key_Return);
        QCOMPARE(picked, QList<int>{2});
    }

    // A wheel over the box is the page's: it scrolls the page the drop-down stands in.
    void aWheelOverTheBoxScrollsThePage() {
        QScrollArea area;
        auto* content = new QWidget();
        auto* column = new QVBoxLayout(content);
        auto* row = new QHBoxLayout();
        QList<int> picked;
        auto* dropDown = new EKycDropDownButton(lengths(), 1, [&](int id) { picked << id; });
        row->addWidget(dropDown);
        column->addLayout(row);
        // The 2000-pixel spacing makes the content far taller than the 300-pixel area, so its
        // scroll bar has room to move.
        column->addSpacing(2000);
        area.setWidget(content);
        area.setWidgetResizable(true);
        area.resize(360, 300);
        area.show();
        QVERIFY(QTest::qWaitForWindowExposed(&area));
        QComboBox* combo = dropDown->comboBox();
        QCOMPARE(area.verticalScrollBar()->value(), 0);

        wheel(combo, -120);

        QVERIFY(area.verticalScrollBar()->value() > 0);
        QCOMPARE(picked, QList<int>{});
        QCOMPARE(combo->currentIndex(), 1);
    }

    void indexOutsideTheListShowsNothing() {
        // Index 9 lies past the four models, so nothing is shown; after setItems({}) even index 0
        // is out of range.
        EKycDropDownButton dropDown(lengths(), 9, [](int) {});
        QCOMPARE(dropDown.shownTitle(), QString());
        dropDown.setItems({});
        dropDown.setSelectedIndex(0);
        QCOMPARE(dropDown.shownTitle(), QString());
    }
};

QTEST_MAIN(EKycDropDownButtonTest)
#include "ekyc_drop_down_button_test.moc"
