/*
 * Checks that the filled action button passes taps to its callback only while enabled, whatever
 * its loading flag. It also checks that the fill and spinner follow those flags, by grabbing the
 * button off a white window and inspecting pixels. The outlined button is checked to call on every
 * tap.
 */
#include <QTest>

#include "ekyc/components/ekyc_button_action.h"
#include "ekyc/components/ekyc_button_action_no_bg.h"

using namespace ekyc;

namespace {

// Counts pixels equal to colour exactly, alpha included.
int countPixels(const QImage& image, QRgb colour) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            count += image.pixel(x, y) == colour ? 1 : 0;
        }
    }
    return count;
}

// True when each colour channel is within 2 of the expected value; alpha is ignored.
bool near(QRgb drawn, QRgb expected) {
    return qAbs(qRed(drawn) - qRed(expected)) <= 2 && qAbs(qGreen(drawn) - qGreen(expected)) <= 2 &&
           qAbs(qBlue(drawn) - qBlue(expected)) <= 2;
}

constexpr QRgb kSpinnerArc = 0xFF939393;
constexpr QRgb kButtonGrey = 0xFFC4C4C4;

}  // namespace

class EKycButtonActionTest : public QObject {
    Q_OBJECT

private slots:
    void tapsPassUnlessDisabled_data() {
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<bool>("loading");
        QTest::addColumn<int>("presses");
        QTest::addColumn<bool>("spinner");
        QTest::addColumn<QRgb>("fill");

        QTest::newRow("enabled") << true << false << 1 << false << kButtonGrey;
        QTest::newRow("enabled and busy") << true << true << 1 << true << kButtonGrey;
        // 0x4C of the grey over a white window.
        QTest::newRow("disabled") << false << false << 0 << false << qRgb(0xED, 0xED, 0xED);
        // The same fill as plain disabled: 0xC4 at 0x4C/255 over 0xFF gives 255 − 59×76/255 ≈ 237
        // = 0xED per channel, and loading changes only the spinner.
        QTest::newRow("disabled and busy") << false << true << 0 << true << qRgb(0xED, 0xED, 0xED);
    }

    void tapsPassUnlessDisabled() {
        QFETCH(bool, enabled);
        QFETCH(bool, loading);
        QFETCH(int, presses);
        QFETCH(bool, spinner);
        QFETCH(QRgb, fill);

        QWidget window;
        window.setPalette(QPalette(Qt::white));
        window.setAutoFillBackground(true);
        int pressed = 0;
        // Built with the opposite flags, so the outcome depends on setEnabled and setLoading
        // rather than on the constructor.
        auto* button = new EKycButtonAction(
            "Tiếp tục", !enabled, !loading, [&] { ++pressed; }, &window);
        button->setGeometry(10, 10, 300, button->sizeHint().height());
        window.resize(320, 80);
        window.show();
        // A rebuild hands the button the holder's current flags.
        button->setEnabled(enabled);
        button->setLoading(loading);

        QTest::mouseClick(button, Qt::LeftButton);
        QTest::mouseClick(button, Qt::LeftButton);
        // Two clicks each: 2 presses when enabled and 0 when disabled, busy or not.
        QCOMPARE(pressed, 2 * presses);

        const QImage shot = window.grab(button->geometry()).toImage();
        // The fill is sampled at x 20, halfway down, within ±2 per channel; the spinner counts as
        // shown if any pixel has its exact colour.
        QVERIFY(near(shot.pixel(20, shot.height() / 2), fill));
        QCOMPARE(countPixels(shot, kSpinnerArc) > 0, spinner);
    }

    void outlinedButtonCallsOnEveryTap() {
        int pressed = 0;
        EKycButtonActionNoBg button("Quay lại", [&] { ++pressed; });
        button.resize(200, button.sizeHint().height());
        button.show();
        QTest::mouseClick(&button, Qt::LeftButton);
        QTest::mouseClick(&button, Qt::LeftButton);
        QCOMPARE(pressed, 2);
    }
};

QTEST_MAIN(EKycButtonActionTest)
#include "ekyc_button_action_test.moc"
