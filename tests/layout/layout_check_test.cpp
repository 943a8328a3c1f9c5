/*
 * Checks LayoutCheck, which reports what a customer would see as broken in a shown widget tree.
 * Each data row builds widgets under a 360x200 root. The test shows and settles that root, then
 * expects either no faults or exactly one fault that holds every listed fragment. Further tests
 * check that settle runs layouts posted meanwhile. They also check that checkAndPicture tries
 * phone sizes, prefixes each fault with its size, writes pictures and gives the window its size
 * back.
 */
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>
#include <QVBoxLayout>
#include <functional>
#include <memory>

#include "platform/ui/page.h"
#include "platform/ui/touch_scroll.h"
#include "support/layout_check.h"

using Build = std::function<void(QWidget*)>;
// Registers the builder type so each data row can carry a std::function through addColumn and
// QFETCH.
Q_DECLARE_METATYPE(Build)

namespace {

// Places a label at a fixed box with no layout, so rows can set overlaps and overhangs to the
// pixel.
QLabel* labelAt(QWidget* parent, const QString& text, const QRect& box) {
    auto* label = new QLabel(text, parent);
    label->setGeometry(box);
    return label;
}

// A 120x40 label whose style sheet sets both colours, for the contrast rows; autoFillBackground
// makes the style's background the colour behind the text.
QLabel* colouredLabel(QWidget* parent, const QString& style) {
    auto* label = labelAt(parent, "Đóng", QRect(10, 10, 120, 40));
    label->setAutoFillBackground(true);
    label->setStyleSheet(style);
    QFont big = label->font();
    big.setPixelSize(20);
    label->setFont(big);
    return label;
}

// A 200x200 area whose resizable content never shrinks below contentWidth by 400. The content is
// therefore always taller than the viewport, and also wider when contentWidth is 500.
QScrollArea* scrollAround(QWidget* parent, int contentWidth) {
    auto* area = new QScrollArea(parent);
    area->setGeometry(0, 0, 200, 200);
    auto* content = new QWidget();
    content->setMinimumSize(contentWidth, 400);
    area->setWidget(content);
    area->setWidgetResizable(true);
    return area;
}

}  // namespace

class LayoutCheckTest : public QObject {
    Q_OBJECT

private slots:
    void findsWhatACustomerWouldSeeAsBroken_data() {
        QTest::addColumn<Build>("build");
        QTest::addColumn<QStringList>("expected");

        QTest::newRow("clean column") << Build([](QWidget* root) {
            auto* layout = new QVBoxLayout(root);
            layout->addWidget(new QLabel("Họ và tên"));
            layout->addWidget(new QPushButton("Tiếp tục"));
        }) << QStringList();
        // The labels share the strip x 90..99, y 10..29.
        QTest::newRow("overlapping siblings") << Build([](QWidget* root) {
            labelAt(root, "A", QRect(0, 0, 100, 30));
            labelAt(root, "B", QRect(90, 10, 100, 30));
        }) << QStringList{"overlap in", "\"A\"", "\"B\""};
        // A ends at x 99 and B starts at 100: touching edges are no overlap.
        QTest::newRow("siblings that only touch") << Build([](QWidget* root) {
            labelAt(root, "A", QRect(0, 0, 100, 30));
            labelAt(root, "B", QRect(100, 0, 100, 30));
        }) << QStringList();
        QTest::newRow("hidden sibling") << Build([](QWidget* root) {
            labelAt(root, "A", QRect(0, 0, 100, 30));
            labelAt(root, "B", QRect(0, 0, 100, 30))->hide();
        }) << QStringList();
        // A widget with the overlay property, and a Page filling the root, may overlap the others
        // without a fault.
        QTest::newRow("pages and overlays are stacked on purpose") << Build([](QWidget* root) {
            labelAt(root, "A", QRect(0, 0, 100, 30))->setProperty("overlay", true);
            labelAt(root, "B", QRect(0, 0, 100, 30));
            auto* page = new platform::Page();
            page->setParent(root);
            page->setGeometry(root->rect());
        }) << QStringList();
        QTest::newRow("label text cut") << Build([](QWidget* root) {
            labelAt(root, "Tôi muốn nhận thẻ tại chi nhánh", QRect(0, 0, 40, 30));
        }) << QStringList{"text does not fit", "\"Tôi muốn nhận thẻ tại chi nhánh\""};
        // Wrapping fits the 60 px width but needs more lines than 12 px holds; this fault names
        // the class rather than the text.
        QTest::newRow("wrapped label too low") << Build([](QWidget* root) {
            auto* label =
                labelAt(root, "Tôi muốn nhận thẻ tại chi nhánh gần nhất", QRect(0, 0, 60, 12));
            label->setWordWrap(true);
        }) << QStringList{"wrapped text cut", "QLabel"};
        QTest::newRow("button text cut") << Build([](QWidget* root) {
            (new QPushButton("TK 12 ký tự", root))->setGeometry(0, 0, 20, 40);
        }) << QStringList{"text does not fit", "QPushButton \"TK 12 ký tự\""};
        QTest::newRow("squeezed to nothing")
            << Build([](QWidget* root) { labelAt(root, "Tiếp tục", QRect(0, 0, 100, 0)); })
            << QStringList{"squeezed to nothing", "\"Tiếp tục\""};
        // The label reaches x 449 in a root 360 wide.
        QTest::newRow("past the side")
            << Build([](QWidget* root) { labelAt(root, "A", QRect(350, 0, 100, 30)); })
            << QStringList{"runs past the side", "\"A\""};
        QTest::newRow("content wider than the viewport")
            << Build([](QWidget* root) { scrollAround(root, 500); })
            << QStringList{"content wider than its viewport", "QScrollArea"};
        QTest::newRow("black on the dark veil") << Build([](QWidget* root) {
            colouredLabel(root, "background: #252525; color: #000000;");
        }) << QStringList{"text too faint", "\"Đóng\"", "#000000 on #252525"};
        QTest::newRow("grey on the dark veil") << Build([](QWidget* root) {
            colouredLabel(root, "background: #252525; color: #6D767E;");
        }) << QStringList();
        QTest::newRow("dark on white") << Build([](QWidget* root) {
            colouredLabel(root, "background: white; color: #2B343D;");
        }) << QStringList();
        // The fault writes the colours in lower case, whatever case the style sheet used.
        QTest::newRow("pale grey on a pale field") << Build([](QWidget* root) {
            colouredLabel(root, "background: #E7E6E6; color: #A7ADB2;");
        }) << QStringList{"text too faint", "#a7adb2 on #e7e6e6"};
        QTest::newRow("the design's pale grey button") << Build([](QWidget* root) {
            colouredLabel(root, "background: #C4C4C4; color: white;");
        }) << QStringList();
        // The toast covering the faint label is not reported as an overlap, and the faint text
        // beneath it is not reported either.
        QTest::newRow("faint text under a toast is not seen") << Build([](QWidget* root) {
            colouredLabel(root, "background: white; color: #F0F0F0;");
            auto* toast = labelAt(root, "Mã OTP không chính xác", QRect(0, 0, 200, 80));
            toast->setObjectName("toast");
            toast->setStyleSheet("background: #2B343D; color: white;");
        }) << QStringList();
        QTest::newRow("disabled text is not read") << Build([](QWidget* root) {
            colouredLabel(root, "background: white; color: #F0F0F0;")->setEnabled(false);
        }) << QStringList();
        // The button spans y 180..219 inside a 400-tall box, but the root ends at 200. Only the
        // button is reported, not the overhanging box.
        QTest::newRow("button below the window") << Build([](QWidget* root) {
            auto* box = new QWidget(root);
            box->setGeometry(0, 0, 360, 400);
            (new QPushButton("Tiếp tục", box))->setGeometry(16, 180, 100, 40);
        }) << QStringList{"out of reach", "\"Tiếp tục\""};
        // Inside scroll content the same button can be scrolled to, so it passes.
        QTest::newRow("button below the fold of a scroll view") << Build([](QWidget* root) {
            auto* area = scrollAround(root, 100);
            (new QPushButton("Tiếp tục", area->widget()))->setGeometry(16, 300, 100, 40);
        }) << QStringList();
        // With the vertical bar switched off, the wide content passes, unlike the
        // wider-than-viewport row.
        QTest::newRow("row that scrolls sideways") << Build([](QWidget* root) {
            scrollAround(root, 500)->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        }) << QStringList();
        QTest::newRow("row that slides sideways under the finger")
            << Build([](QWidget* root) { platform::TouchScroll::enable(scrollAround(root, 500)); })
            << QStringList();
    }

    // Builds the row under a fresh root and settles it, so geometry is final before faults are
    // read.
    void findsWhatACustomerWouldSeeAsBroken() {
        QFETCH(Build, build);
        QFETCH(QStringList, expected);
        QWidget root;
        root.resize(360, 200);
        build(&root);
        root.show();
        LayoutCheck::settle(&root);

        const QStringList faults = LayoutCheck::faults(&root);
        if (expected.isEmpty()) {
            QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
            return;
        }
        // Exactly one fault is allowed, so any extra fault found also fails the row.
        QCOMPARE(faults.size(), 1);
        for (const QString& part : expected) {
            QVERIFY2(faults.first().contains(part), qPrintable(faults.first()));
        }
    }

    // The stretch lets the label keep its preferred height as its text grows.
    void settleRunsLayoutsPostedMeanwhile() {
        QWidget root;
        root.resize(360, 200);
        auto* layout = new QVBoxLayout(&root);
        auto* label = new QLabel("Họ và tên");
        layout->addWidget(label);
        layout->addStretch();
        root.show();
        LayoutCheck::settle(&root);
        const int oneLine = label->height();

        label->setText("Họ và tên\nSố tài khoản\nThẻ đăng ký");
        // setText only posts a relayout, so the height stays at one line until settle runs.
        QCOMPARE(label->height(), oneLine);
        LayoutCheck::settle(&root);
        // Three lines, with 2 px of slack.
        QVERIFY(label->height() >= 3 * oneLine - 2);
    }

    // The 340 px label fits a width of 360 but not 320, so the only fault is the 320x640 one.
    void picturesEveryPhoneSizeAndGivesTheWindowBack() {
        QWidget window;
        window.resize(400, 500);
        labelAt(&window, "Bước 2: Chọn số tài khoản", QRect(0, 0, 340, 30));
        window.show();

        const QStringList faults = LayoutCheck::checkAndPicture(&window, "layout_check.png");

        QCOMPARE(faults.size(), 1);
        QVERIFY2(faults.first().startsWith("320x640: runs past the side"),
                 qPrintable(faults.first()));
        QCOMPARE(window.size(), QSize(400, 500));
        // One 360x780 picture is written overall, plus one file per size named with that size.
        QCOMPARE(QImage(QStringLiteral(EKYC_TEST_OUTPUT_DIR "/layout_check.png")).size(),
                 QSize(360, 780));
        QCOMPARE(QImage(QStringLiteral(EKYC_TEST_OUTPUT_DIR "/layout_check_320x640.png")).size(),
                 QSize(320, 640));
    }

    // A 310 px minimum width plus the layout's margins stops the window from reaching 320; this is
    // reported as a fault of its own.
    void aWindowThatCannotNarrowIsAFault() {
        QWidget window;
        auto* label = new QLabel("Bước 2: Chọn số tài khoản mong muốn");
        label->setMinimumWidth(310);
        (new QVBoxLayout(&window))->addWidget(label);
        window.show();

        const QStringList faults = LayoutCheck::checkAndPicture(&window, "layout_check_wide.png");

        QCOMPARE(faults.size(), 1);
        QVERIFY2(faults.first().startsWith("320x640: the window cannot take this size"),
                 qPrintable(faults.first()));
    }
};

QTEST_MAIN(LayoutCheckTest)
#include "layout_check_test.moc"
