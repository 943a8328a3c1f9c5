#include "ekyc/step_three/ekyc_step_three_camera.h"

#include <algorithm>

#include "platform/async/unawaited.h"
#include "platform/camera/camera_exception.h"
#include "platform/log/debug_log.h"
#include "platform/ui/navigator.h"
#include "platform/ui/page.h"

namespace ekyc {

namespace {

// The customer's words for a page that cannot capture: no camera (or none that opens), or a kit
// that cannot judge what it sees.
const QString kNoCamera = QStringLiteral("Lỗi, không tìm thấy camera");
const QString kKitFailed = QStringLiteral("Lỗi, không khởi động được chức năng nhận diện");

// Releases a camera whose page is gone; the task keeps the controller alive until it is done.
QCoro::Task<> dispose(std::shared_ptr<platform::CameraController> controller) {
    co_await controller->dispose();
}

EKycStepThreeCamera* cameraOf(platform::Page* page) {
    return page ? page->findChild<EKycStepThreeCamera*>(QString(), Qt::FindDirectChildrenOnly)
                : nullptr;
}

}  // namespace

EKycStepThreeCamera::EKycStepThreeCamera(platform::Page* page, platform::ResolutionPreset preset,
                                         bool enableAudio, FrameCallback onFrame)
    : QObject(page),
      page_(page),
      preset_(preset),
      enableAudio_(enableAudio),
      onFrame_(std::move(onFrame)) {}

EKycStepThreeCamera::~EKycStepThreeCamera() = default;

std::optional<platform::CameraDescription> EKycStepThreeCamera::cameraAt(int index) const {
    if (index < 0 || index >= cameras_.size()) {
        return std::nullopt;
    }
    return cameras_.at(index);
}

void EKycStepThreeCamera::open(int index) {
    cameraIndex_ = index;
    ++generation_;
    watchNavigator();
    suspendCamerasBeneath();
    const auto camera = cameraAt(index);
    if (!camera) {
        // A phone with fewer cameras keeps the preview hidden and says why.
        platform::DebugLog::print(
            QStringLiteral("Error initializing camera: no camera %1").arg(index));
        release();
        isCameraInitialized_ = false;
        cameraFailed_ = true;
        markNeedsBuild();
        return;
    }
    platform::unawaited(onNewCameraSelected(*camera));
}

void EKycStepThreeCamera::switchCamera() {
    useFirstCamera_ = !useFirstCamera_;
    // Hidden before the opening starts: a camera may open before open() returns.
    isCameraInitialized_ = false;
    markNeedsBuild();
    open(useFirstCamera_ ? 0 : 1);
}

void EKycStepThreeCamera::release() {
    if (controller_) {
        platform::unawaited(dispose(std::move(controller_)));
    }
}

QString EKycStepThreeCamera::failureMessage() const {
    if (cameraFailed_) {
        return kNoCamera;
    }
    return kitFailed_ ? kKitFailed : QString();
}

void EKycStepThreeCamera::setKitFailed() {
    kitFailed_ = true;
    markNeedsBuild();
}

bool EKycStepThreeCamera::isPageMounted() const {
    return page_ && page_->isMounted();
}

void EKycStepThreeCamera::markNeedsBuild() {
    if (isPageMounted()) {
        page_->markNeedsBuild();
    }
}

void EKycStepThreeCamera::watchNavigator() {
    if (isPageMounted()) {
        connect(page_->navigator(), &platform::Navigator::stackChanged, this,
                &EKycStepThreeCamera::onStackChanged, Qt::UniqueConnection);
    }
}

void EKycStepThreeCamera::onStackChanged() {
    if (!isPageMounted()) {
        return;
    }
    if (isCoveredByCameraPage()) {
        suspend();
    } else if (suspended_) {
        resume();
    }
}

bool EKycStepThreeCamera::isCoveredByCameraPage() const {
    const QList<platform::Page*> pages = page_->navigator()->pages();
    for (qsizetype i = pages.indexOf(page_.data()) + 1; i < pages.size(); ++i) {
        if (cameraOf(pages[i])) {
            return true;
        }
    }
    return false;
}

void EKycStepThreeCamera::suspend() {
    if (suspended_) {
        return;
    }
    suspended_ = true;
    ++generation_;
    isCameraInitialized_ = false;
    release();
    markNeedsBuild();
}

void EKycStepThreeCamera::resume() {
    suspended_ = false;
    open(cameraIndex_);
}

void EKycStepThreeCamera::suspendCamerasBeneath() {
    if (!isPageMounted()) {
        return;
    }
    // Before this page opens its own: the device may be the one a page beneath holds.
    for (platform::Page* page : page_->navigator()->pages()) {
        if (page == page_) {
            return;
        }
        if (auto* camera = cameraOf(page)) {
            camera->suspend();
        }
    }
}

QCoro::Task<> EKycStepThreeCamera::onNewCameraSelected(platform::CameraDescription camera) {
    QPointer<EKycStepThreeCamera> self(this);
    const int generation = generation_;
    std::shared_ptr<platform::CameraController> old = std::move(controller_);
    auto fresh = platform::CameraController::create(camera, preset_, enableAudio_);
    if (old) {
        co_await old->dispose();
    }
    // A later opening or a page above may have overtaken this one, or the page may have gone.
    if (!self || !isPageMounted() || generation != generation_) {
        // Nobody would ever release it.
        co_await fresh->dispose();
        co_return;
    }
    controller_ = fresh;
    cameraFailed_ = false;
    page_->markNeedsBuild();
    connect(fresh.get(), &platform::CameraController::valueChanged, this,
            &EKycStepThreeCamera::markNeedsBuild);
    try {
        co_await fresh->initialize();
    } catch (const platform::CameraException& e) {
        platform::DebugLog::print(QStringLiteral("Error initializing camera: ") +
                                  QString::fromUtf8(e.what()));
    }
    if (!self || !isPageMounted() || generation != generation_) {
        co_return;
    }
    isCameraInitialized_ = fresh->value().isInitialized;
    cameraFailed_ = !isCameraInitialized_;
    page_->markNeedsBuild();
    if (isCameraInitialized_) {
        fresh->startImageStream([self, camera](const platform::CameraImage& frame) {
            if (self && self->onFrame_) {
                self->onFrame_(frame, camera);
            }
        });
    }
}

void EKycStepThreeCamera::placePreview() {
    if (!page_) {
        return;
    }
    if (!isCameraInitialized_ || !controller_) {
        if (preview_) {
            preview_->hide();
        }
        return;
    }
    if (!preview_ || previewOf_ != controller_.get()) {
        delete preview_;
        preview_ = controller_->buildPreview(page_);
        preview_->setObjectName(QStringLiteral("preview"));
        // It lies under the page's layers, larger than the page where it covers it.
        preview_->setProperty("overlay", true);
        previewOf_ = controller_.get();
    }
    preview_->setGeometry(previewGeometry(page_->size(), controller_->value().previewSize,
                                          controller_->description().sensorOrientation)
                              .toRect());
    preview_->lower();
    preview_->show();
}

QRectF EKycStepThreeCamera::previewGeometry(QSize pageSize, QSize frameSize,
                                            int sensorOrientation) {
    const QRectF page{QPointF(), QSizeF(pageSize)};
    if (frameSize.isEmpty() || pageSize.isEmpty()) {
        return page;
    }
    // A phone's sensor lies on its side: its frames stand upright only once turned.
    const bool sideways = sensorOrientation % 180 != 0;
    const QSizeF upright = sideways ? QSizeF(frameSize).transposed() : QSizeF(frameSize);
    const double scale = std::max(page.width() / upright.width(), page.height() / upright.height());
    QRectF box(QPointF(), upright * scale);
    box.moveCenter(page.center());
    return box;
}

}  // namespace ekyc
