/*
 * Checks EKycStepIndicator: for each step, which of five circle pictures is drawn, which of four
 * connecting lines is green, and the title line. It also checks that the back arrow pops its page
 * in a platform::Navigator, or, on the first page, tells the host through the SystemNavigator
 * method channel. Drawing is checked pixel by pixel against assets painted over the indicator's
 * own background. cleanup clears the host handler after each test so no stale counter is called.
 */
#include <QPainter>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include "ekyc/components/ekyc_step_indicator.h"
#include "ekyc/components/ekyc_text_line.h"
#include "ekyc/utils/ekyc_assets.h"
#include "platform/host/method_channel.h"
#include "platform/host/system_navigator.h"
#include "platform/ui/navigator.h"

using namespace ekyc;

namespace {

constexpr int kWidth = 360;
// Centres a 303-pixel row in the 360-pixel window: (360 - 303) / 2 = 28 after integer division.
constexpr int kRowLeft = (kWidth - 303) / 2;

int circleLeft(int circle) {
    // Each circle is 22 wide, followed by a 9 gap, a 28 line and a 9 gap, 68 in all; circle 3
    // starts at 28 + 2 * 68 = 164.
    return kRowLeft + (circle - 1) * (22 + 9 + 28 + 9);
}

QImage withBackground(const QPixmap& picture, const QColor& background) {
    // RGB32 has no alpha, so the asset painted over the sampled background can be compared with
    // the grab converted to the same format.
    QImage image(picture.size(), QImage::Format_RGB32);
    image.fill(background);
    QPainter(&image).drawPixmap(0, 0, picture);
    return image;
}

class StepPage : public platform::Page {
public:
    // A page whose indicator stands at step 2, giving the navigator tests a back arrow to find.
    StepPage() {
        auto* column = new QVBoxLayout(this);
        column->addWidget(new EKycStepIndicator(2, this));
        column->addStretch();
    }
};

}  // namespace

class EKycStepIndicatorTest : public QObject {
    Q_OBJECT

private slots:
    void drawsTheCirclesLinesAndTitleOfTheStep_data() {
        QTest::addColumn<int>("step");
        QTest::addColumn<QStringList>("circles");
        QTest::addColumn<int>("greenLine");
        QTest::addColumn<QString>("title");

        const QString passed = "passed";
        // Steps -1 and 0 show the first circle as passed and no title, and 6 shows all five
        // passed; a greenLine of 0 means no line is green.
        QTest::newRow("-1") << -1
                            << QStringList{passed, "2_inactive", "3_inactive", "4_inactive",
                                           "5_inactive"}
                            << 0 << "";
        QTest::newRow("0") << 0
                           << QStringList{passed, "2_inactive", "3_inactive", "4_inactive",
                                          "5_inactive"}
                           << 0 << "";
        QTest::newRow("1") << 1
                           << QStringList{"1_active", "2_inactive", "3_inactive", "4_inactive",
                                          "5_inactive"}
                           << 1 << "Bước 1: Thông tin cơ bản";
        QTest::newRow("3") << 3
                           << QStringList{passed, passed, "3_active", "4_inactive", "5_inactive"}
                           << 3 << "Bước 3: Chụp CMND/ CCCD và quay video";
        QTest::newRow("5") << 5 << QStringList{passed, passed, passed, passed, "5_active"} << 0
                           << "Thành công";
        QTest::newRow("6") << 6 << QStringList{passed, passed, passed, passed, passed} << 0 << "";
    }

    void drawsTheCirclesLinesAndTitleOfTheStep() {
        QFETCH(int, step);
        QFETCH(QStringList, circles);
        QFETCH(int, greenLine);
        QFETCH(QString, title);

        QWidget window;
        window.setFixedWidth(kWidth);
        auto* column = new QVBoxLayout(&window);
        column->setContentsMargins(0, 0, 0, 0);
        // Built with another step and moved to this one, as a page rebuild does.
        auto* indicator = new EKycStepIndicator(step == 2 ? 4 : 2, &window);
        column->addWidget(indicator);
        window.show();
        indicator->setStep(step);
        const QImage shot = indicator->grab().toImage();
        // The corner pixel is taken as background, so the checks rely on nothing being drawn at
        // (0, 0).
        const QColor background = shot.pixelColor(0, 0);

        for (int circle = 1; circle <= 5; ++circle) {
            const QString expected = "./assets/images/ic_indicator_" + circles[circle - 1] + ".png";
            const QImage drawn =
                shot.copy(circleLeft(circle), 0, 22, 22).convertToFormat(QImage::Format_RGB32);
            QCOMPARE(drawn, withBackground(EKycAssets::pixmap(expected), background));
        }
        for (int line = 1; line <= 4; ++line) {
            // x is 14 into the 28-pixel line that follows the circle and its 9 gap, and y 11 is
            // the middle of the 22-pixel circle.
            const QColor colour = shot.pixelColor(circleLeft(line) + 22 + 9 + 14, 11);
            QCOMPARE(colour.rgba(), line == greenLine ? 0xFF00B74Fu : 0xFFA7ADB2u);
        }
        QCOMPARE(indicator->findChild<EKycTextLine*>()->text(), title);
    }

    // Above the first page the arrow pops its page; on the first page it leaves the module and
    // the host is told.
    void backArrowPopsThePageOrLeavesTheModule_data() {
        QTest::addColumn<bool>("onFirstPage");
        QTest::newRow("above the first page") << false;
        QTest::newRow("on the first page") << true;
    }

    void backArrowPopsThePageOrLeavesTheModule() {
        QFETCH(bool, onFirstPage);
        int hostTold = 0;
        // The handler counts calls on the navigator channel and answers with an empty QVariant.
        platform::MethodChannel::setHostHandler(platform::SystemNavigator::kChannel,
                                                [&](const QString&, const QVariant&) {
                                                    ++hostTold;
                                                    return QVariant();
                                                });
        platform::ProviderScope scope;
        platform::Navigator navigator(&scope);
        navigator.resize(kWidth, 780);
        navigator.show();
        auto* home = onFirstPage ? new StepPage() : new platform::Page();
        navigator.push(home);
        if (!onFirstPage) {
            navigator.push(new StepPage());
        }

        auto* back = navigator.top()->findChild<QToolButton*>("EKycStepIndicatorBack");
        QVERIFY(back);
        // The arrow must stand 16 pixels inside the left content margin of the page's layout.
        QCOMPARE(back->mapTo(navigator.top(), QPoint(0, 0)).x() -
                     navigator.top()->layout()->contentsMargins().left(),
                 16);
        QTest::mouseClick(back, Qt::LeftButton);
        // In both cases the stack ends as just home: the second page is popped, or leaving from
        // the first page pops nothing.
        QCOMPARE(navigator.pages(), QList<platform::Page*>{home});
        if (onFirstPage) {
            // The host call may arrive after the click returns, so it is polled; otherwise events
            // are processed once to show no late call comes.
            QTRY_COMPARE(hostTold, 1);
        } else {
            QCoreApplication::processEvents();
            QCOMPARE(hostTold, 0);
        }
    }

    void cleanup() {
        // cleanup runs after each test function, so the handler that captured a finished test's
        // counter is removed.
        platform::MethodChannel::setHostHandler(platform::SystemNavigator::kChannel, {});
    }
};

QTEST_MAIN(EKycStepIndicatorTest)
#include "ekyc_step_indicator_test.moc"
