#include "ekyc/step_three/ekyc_step_three_camera.h"

#include "platform/async/unawaited.h"
#include "platform/camera/camera_exception.h"
#include "platform/log/debug_log.h"
#include "platform/ui/page.h"

namespace ekyc {

namespace {

// Releases a camera whose page is gone; the task keeps the controller alive until it is done.
QCoro::Task<> dispose(std::shared_ptr<platform::CameraController> controller) {
    co_await controller->dispose();
}

}  // namespace

EKycStepThreeCamera::EKycStepThreeCamera(platform::Page* page, platform::ResolutionPreset preset,
                                         bool enableAudio, Zoom zoom,
                                         platform::CameraController::FrameCallback onFrame)
    : QObject(page),
      page_(page),
      preset_(preset),
      enableAudio_(enableAudio),
      zoom_(zoom),
      onFrame_(std::move(onFrame)) {}

EKycStepThreeCamera::~EKycStepThreeCamera() = default;

std::optional<platform::CameraDescription> EKycStepThreeCamera::cameraAt(int index) const {
    if (index < 0 || index >= cameras_.size()) {
        return std::nullopt;
    }
    return cameras_.at(index);
}

void EKycStepThreeCamera::open(int index) {
    const auto camera = cameraAt(index);
    if (!camera) {
        // A phone with fewer cameras keeps the preview hidden; a capture then finds nothing.
        platform::DebugLog::print(
            QStringLiteral("Error initializing camera: no camera %1").arg(index));
        return;
    }
    platform::unawaited(onNewCameraSelected(*camera));
}

void EKycStepThreeCamera::switchCamera() {
    useFirstCamera_ = !useFirstCamera_;
    // Hidden before the opening starts: a camera may open before open() returns.
    isCameraInitialized_ = false;
    if (page_) {
        page_->markNeedsBuild();
    }
    open(useFirstCamera_ ? 0 : 1);
}

void EKycStepThreeCamera::release() {
    if (controller_) {
        platform::unawaited(dispose(std::move(controller_)));
    }
}

bool EKycStepThreeCamera::isPageMounted() const {
    return page_ && page_->isMounted();
}

QCoro::Task<> EKycStepThreeCamera::onNewCameraSelected(platform::CameraDescription camera) {
    QPointer<EKycStepThreeCamera> self(this);
    std::shared_ptr<platform::CameraController> old = controller_;
    auto fresh = platform::CameraController::create(camera, preset_, enableAudio_);
    if (old) {
        co_await old->dispose();
    }
    if (!self || !isPageMounted()) {
        // Nobody would ever release it.
        co_await fresh->dispose();
        co_return;
    }
    controller_ = fresh;
    page_->markNeedsBuild();
    connect(fresh.get(), &platform::CameraController::valueChanged, this, [this] {
        if (isPageMounted()) {
            page_->markNeedsBuild();
        }
    });
    try {
        co_await fresh->initialize();
    } catch (const platform::CameraException& e) {
        platform::DebugLog::print(QStringLiteral("Error initializing camera: ") +
                                  QString::fromUtf8(e.what()));
    }
    // A later switch may have replaced this camera meanwhile, or the page may have gone.
    if (!self || !isPageMounted() || controller_ != fresh) {
        co_return;
    }
    isCameraInitialized_ = fresh->value().isInitialized;
    page_->markNeedsBuild();
    if (isCameraInitialized_) {
        fresh->startImageStream([self](const platform::CameraImage& frame) {
            if (self && self->onFrame_) {
                self->onFrame_(frame);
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
        // It lies under the page's layers, larger than the page where the zoom wants it.
        preview_->setProperty("overlay", true);
        previewOf_ = controller_.get();
    }
    preview_->setGeometry(previewGeometry(page_->size(), controller_->value().previewSize,
                                          controller_->description().sensorOrientation, zoom_)
                              .toRect());
    preview_->lower();
    preview_->show();
}

QRectF EKycStepThreeCamera::previewGeometry(QSize pageSize, QSize frameSize, int sensorOrientation,
                                            Zoom zoom) {
    const QRectF page{QPointF(), QSizeF(pageSize)};
    if (frameSize.isEmpty() || pageSize.isEmpty()) {
        return page;
    }
    // A phone's sensor lies on its side: its frames stand upright only once turned.
    const bool sideways = sensorOrientation % 180 != 0;
    const QSizeF upright = sideways ? QSizeF(frameSize).transposed() : QSizeF(frameSize);
    const double shown = upright.width() / upright.height();
    QSizeF fitted(page.width(), page.width() / shown);
    if (fitted.height() > page.height()) {
        fitted = QSizeF(page.height() * shown, page.height());
    }
    const double screen = page.width() / page.height();
    double k = sideways && zoom == Zoom::CardPages ? screen * shown : screen / shown;
    if (k < 1) {
        k = 1 / k;
    }
    QRectF box(QPointF(), fitted * k);
    box.moveCenter(page.center());
    return box;
}

}  // namespace ekyc
