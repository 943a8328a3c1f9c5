#include <QTest>
#include <memory>

#include "ekyc/step_one/ekyc_step_one_notifier.h"
#include "ekyc/step_three/ekyc_step_three_capture_button.h"
#include "ekyc/step_three/ekyc_step_three_card_camera.h"
#include "ekyc/step_three/ekyc_step_three_front_camera.h"
#include "ekyc/step_three/ekyc_step_three_liveness.h"
#include "ekyc/step_three/ekyc_step_three_picture.h"
#include "platform/camera/camera_preview.h"
#include "platform/camera/synthetic_camera_controller.h"
#include "platform/ui/app_host.h"
#include "platform/ui/navigator.h"
#include "support/layout_check.h"
#include "support/module_harness.h"

using namespace ekyc;
using platform::CameraController;
using platform::SyntheticCameraController;

namespace {

// What the sensor sees, before any turn: wider than high, as every camera delivers it.
const QSize kFrame(480, 270);
const QColor kScene(220, 30, 30);

}  // namespace

// The camera pages with synthetic cameras: a phone's sensor lies on its side (90 or 270), a
// desktop camera stands upright (0).
class EKycStepThreeCameraTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        CameraController::setFactory([](const platform::CameraDescription& camera,
                                        platform::ResolutionPreset preset, bool audio) {
            SyntheticCameraController::Options options;
            options.generator = [](int) {
                QImage frame(kFrame, QImage::Format_RGB32);
                frame.fill(kScene);
                return frame;
            };
            return std::make_shared<SyntheticCameraController>(camera, preset, audio, options);
        });
        module_ = std::make_unique<ModuleHarness>();
    }

    void cleanup() {
        module_.reset();
        CameraController::setFactory({});
    }

    void previewKeepsTheFramesShape_data() {
        QTest::addColumn<bool>("liveness");
        QTest::addColumn<int>("orientation");
        QTest::addColumn<QSizeF>("shown");
        // A phone frame: the card pages scale the upright 360 x 640 box by
        // 1 / ((360 / 780) x (270 / 480)), the liveness page by 1 / ((360 / 780) x (480 / 270)).
        QTest::newRow("card page, phone") << false << 90 << QSizeF(1386.67, 2465.19);
        QTest::newRow("liveness page, phone") << true << 270 << QSizeF(438.75, 780);
        // A desktop frame (360 x 202.5 once fitted) covers the page on both.
        QTest::newRow("card page, desktop") << false << 0 << QSizeF(1386.67, 780);
        QTest::newRow("liveness page, desktop") << true << 0 << QSizeF(1386.67, 780);
    }

    void previewKeepsTheFramesShape() {
        QFETCH(bool, liveness);
        QFETCH(int, orientation);
        QFETCH(QSizeF, shown);
        auto* page = open(liveness, orientation);
        QTRY_VERIFY(previewOf(page) && previewOf(page)->isVisible());
        auto* preview = qobject_cast<platform::CameraPreview*>(previewOf(page));
        QVERIFY(preview);
        QTRY_VERIFY(!preview->image().isNull());

        const QRect box = preview->geometry();
        QVERIFY(qAbs(box.width() - shown.width()) <= 1);
        QVERIFY(qAbs(box.height() - shown.height()) <= 1);
        QVERIFY(qAbs(box.center().x() - page->rect().center().x()) <= 1);
        QVERIFY(qAbs(box.center().y() - page->rect().center().y()) <= 1);
        // Undistorted: the box has the shape of the picture it shows.
        const QSize picture = preview->image().size();
        QCOMPARE(picture, orientation % 180 ? kFrame.transposed() : kFrame);
        const double boxAspect = double(box.width()) / box.height();
        const double pictureAspect = double(picture.width()) / picture.height();
        QVERIFY2(qAbs(boxAspect / pictureAspect - 1) < 0.01,
                 qPrintable(QStringLiteral("box %1 x %2 shows a picture of %3 x %4")
                                .arg(box.width())
                                .arg(box.height())
                                .arg(picture.width())
                                .arg(picture.height())));
        if (orientation == 0) {
            QVERIFY(box.contains(page->rect()));
        }
    }

    void previewShowsThroughTheFrames_data() {
        QTest::addColumn<bool>("liveness");
        QTest::addColumn<QPoint>("open");
        QTest::addColumn<QPoint>("covered");
        // The card window spans 16..344 x 200..428; the face oval lies around the page's middle.
        QTest::newRow("card window") << false << QPoint(180, 314) << QPoint(180, 120);
        QTest::newRow("face frame") << true << QPoint(180, 390) << QPoint(20, 260);
    }

    void previewShowsThroughTheFrames() {
        QFETCH(bool, liveness);
        QFETCH(QPoint, open);
        QFETCH(QPoint, covered);
        auto* page = this->open(liveness, 90);
        QTRY_VERIFY(previewOf(page) && previewOf(page)->isVisible());
        auto* preview = qobject_cast<platform::CameraPreview*>(previewOf(page));
        QVERIFY(preview);
        QTRY_VERIFY(!preview->image().isNull());
        QTest::qWait(20);  // the last rebuild has been drawn

        const QImage shown = page->grab().toImage();
        QCOMPARE(shown.pixelColor(open), kScene);
        QCOMPARE(shown.pixelColor(covered), QColor(Qt::white));
        QVERIFY_LAYOUT(module_->checkLayoutAndSave(
            liveness ? QStringLiteral("liveness_preview.png")
                     : QStringLiteral("ekyc_step_three_front_camera_preview.png")));
    }

    // 200 header, 228 window, 16 + 34 + 80 above the 80 px buttons; a short screen takes what
    // it lacks from the 80 px gap, never from the window.
    void cardButtonsKeepTheirGapWhereThereIsRoom_data() {
        QTest::addColumn<QSize>("window");
        QTest::addColumn<int>("top");
        QTest::newRow("360 x 780") << QSize(360, 780) << 558;
        QTest::newRow("320 x 640") << QSize(320, 640) << 640 - 16 - 80;
    }

    void cardButtonsKeepTheirGapWhereThereIsRoom() {
        QFETCH(QSize, window);
        QFETCH(int, top);
        auto* page = qobject_cast<EKycStepThreeCardCamera*>(open(false, 90));
        platform::AppHost::window()->resize(window);
        LayoutCheck::settle(platform::AppHost::window());
        QTRY_COMPARE(page->captureButton()->mapTo(page, QPoint()).y(), top);
        QCOMPARE(page->captureWindow()->mapTo(page, QPoint()).y(), 200);
        QCOMPARE(page->captureWindow()->height(), 228);
    }

private:
    platform::Page* open(bool liveness, int orientation) {
        module_->scope()->read<EKycStepOneNotifier>()->setCameras(
            {{"0", platform::CameraLensDirection::Back, orientation},
             {"1", platform::CameraLensDirection::Front, orientation}});
        platform::Page* page = liveness ? static_cast<platform::Page*>(new EKycStepThreeLiveness())
                                        : new EKycStepThreeFrontCamera();
        module_->navigator()->push(page);
        return page;
    }

    static QWidget* previewOf(platform::Page* page) {
        if (auto* card = qobject_cast<EKycStepThreeCardCamera*>(page)) {
            return card->preview();
        }
        return qobject_cast<EKycStepThreeLiveness*>(page)->preview();
    }

    std::unique_ptr<ModuleHarness> module_;
};

QTEST_MAIN(EKycStepThreeCameraTest)
#include "ekyc_step_three_camera_test.moc"
