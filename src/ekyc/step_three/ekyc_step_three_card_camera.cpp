#include "ekyc/step_three/ekyc_step_three_card_camera.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "ekyc/components/ekyc_medium_text.h"
#include "ekyc/components/ekyc_page_layout.h"
#include "ekyc/helpers/event_helper.h"
#include "ekyc/step_one/ekyc_step_one_notifier.h"
#include "ekyc/step_three/ekyc_step_three_capture_button.h"
#include "ekyc/step_three/ekyc_step_three_notifier.h"
#include "ekyc/step_three/ekyc_step_three_picture.h"
#include "ekyc/step_three/on_card_validation_callback.h"
#include "ekyc/utils/ekyc_assets.h"
#include "ekyc/utils/ekyc_colors.h"
#include "ekyc/utils/ekyc_fonts.h"
#include "platform/async/unawaited.h"
#include "platform/camera/camera_exception.h"
#include "platform/log/debug_log.h"

namespace ekyc {

namespace {

constexpr int kHeaderHeight = 200;
constexpr int kWindowHeight = 228;

// Releases a camera whose page is gone; the task keeps the controller alive until it is done.
QCoro::Task<> release(std::shared_ptr<platform::CameraController> controller) {
    co_await controller->dispose();
}

QWidget* whiteBox() {
    auto* box = new QWidget();
    box->setAutoFillBackground(true);
    QPalette palette = box->palette();
    palette.setColor(QPalette::Window, EKycColors::white());
    box->setPalette(palette);
    return box;
}

EKycMediumText* text(const QString& content, int size, int weight) {
    auto* line = new EKycMediumText(content, size, weight, false, Qt::AlignHCenter);
    line->setColour(EKycColors::dark());
    return line;
}

}  // namespace

EKycStepThreeCardCamera::EKycStepThreeCardCamera(kit::ValidationStep side, QString title,
                                                 QString instruction)
    : side_(side), title_(std::move(title)), instruction_(std::move(instruction)) {
    EKycPageLayout::whiteBackground(this);
}

EKycStepThreeCardCamera::~EKycStepThreeCardCamera() = default;

void EKycStepThreeCardCamera::onInserted() {
    cameras_ = read<EKycStepOneNotifier>()->cameras();
    makeWidgets();
    openCamera(0);
    if (isFront()) {
        EventHelper::registerEvent(QStringLiteral("step_three"),
                                   QStringLiteral("step three front camera"));
    }
}

void EKycStepThreeCardCamera::onRemoved() {
    if (controller_) {
        platform::unawaited(release(std::move(controller_)));
    }
}

void EKycStepThreeCardCamera::makeWidgets() {
    overlay_ = new QWidget(this);
    auto* column = new QVBoxLayout(overlay_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(makeHeader());
    column->addWidget(makeWindowRow());
    column->addWidget(makeBottom(), 1);
    overlay_->setGeometry(rect());
    // The page is already shown when it is inserted: a new child must be shown by hand.
    overlay_->show();
}

QWidget* EKycStepThreeCardCamera::makeHeader() {
    auto* header = whiteBox();
    header->setFixedHeight(kHeaderHeight);
    auto* column = new QVBoxLayout(header);
    column->setContentsMargins(16, 0, 16, 0);
    column->setSpacing(0);
    column->addSpacing(47);
    column->addWidget(text(title_, 16, 600));
    column->addSpacing(47);
    column->addWidget(text(instruction_, 14, 400));
    column->addStretch();
    return header;
}

QWidget* EKycStepThreeCardCamera::makeWindowRow() {
    auto* row = new QWidget();
    row->setFixedHeight(kWindowHeight);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* left = whiteBox();
    left->setFixedWidth(16);
    auto* right = whiteBox();
    right->setFixedWidth(16);
    window_ = new EKycStepThreePicture(EKycStepThreePicture::Fit::Fill);
    window_->setObjectName(QStringLiteral("window"));
    layout->addWidget(left);
    layout->addWidget(window_, 1);
    layout->addWidget(right);
    return row;
}

QWidget* EKycStepThreeCardCamera::makeBottom() {
    auto* bottom = whiteBox();
    auto* column = new QVBoxLayout(bottom);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addSpacing(16);

    errorBox_ = new QWidget();
    auto* errorRow = new QHBoxLayout(errorBox_);
    errorRow->setContentsMargins(16, 0, 16, 0);
    errorText_ = new QLabel();
    errorText_->setObjectName(QStringLiteral("errorText"));
    // The service's message is shown as it is, never as markup.
    errorText_->setTextFormat(Qt::PlainText);
    errorText_->setWordWrap(true);
    errorText_->setAlignment(Qt::AlignCenter);
    errorText_->setFont(EKycFonts::font(EKycFonts::kMedium, 14, 400));
    errorText_->setStyleSheet(QStringLiteral(
        "#errorText { color: #E20600; background: rgba(226, 6, 0, 25); border: 1px solid white;"
        " border-radius: 4px; padding-top: 10px; padding-bottom: 9px; }"));
    errorRow->addWidget(errorText_);
    column->addWidget(errorBox_);
    errorGap_ = new QWidget();
    errorGap_->setFixedHeight(34);
    column->addWidget(errorGap_);
    column->addSpacing(80);

    auto* buttons = new QHBoxLayout();
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(0);
    leftBox_ = new QWidget();
    capture_ = new EKycStepThreeCaptureButton();
    connect(capture_, &QAbstractButton::clicked, this, &EKycStepThreeCardCamera::takePicture);
    switchBox_ = new QWidget();
    auto* switchLayout = new QHBoxLayout(switchBox_);
    switchLayout->setContentsMargins(0, 0, 0, 0);
    switch_ = new QPushButton();
    switch_->setObjectName(QStringLiteral("switchCamera"));
    switch_->setFlat(true);
    switch_->setFixedSize(24, 24);
    switch_->setIcon(EKycAssets::pixmap(QStringLiteral("./assets/images/ic_switch_camera.png")));
    switch_->setIconSize(QSize(24, 24));
    switch_->setStyleSheet(QStringLiteral("border: none;"));
    connect(switch_, &QPushButton::clicked, this, &EKycStepThreeCardCamera::onSwitchCamera);
    switchLayout->addWidget(switch_, 0, Qt::AlignCenter);
    buttons->addStretch(1);
    buttons->addWidget(leftBox_);
    buttons->addWidget(capture_);
    buttons->addWidget(switchBox_);
    buttons->addStretch(1);
    column->addLayout(buttons);
    column->addSpacing(16);
    column->addStretch();
    return bottom;
}

void EKycStepThreeCardCamera::build() {
    if (!isSdkInitialized_) {
        initORVIKSDK();
        isSdkInitialized_ = true;
    }
    auto* holder = watch<EKycStepThreeNotifier>();
    const auto& picture = isFront() ? holder->capturedFrontImage() : holder->capturedBackImage();
    if (picture) {
        window_->setPicture(*picture);
    } else {
        window_->setImage(
            EKycAssets::pixmap(QStringLiteral("assets/images/camera_temp.png")).toImage());
    }
    const bool error =
        isFront() ? holder->isCaptureFrontCameraError() : holder->isCaptureBackCameraError();
    errorText_->setText(isFront() ? holder->captureFrontCameraErrorMessage()
                                  : holder->captureBackCameraErrorMessage());
    errorBox_->setVisible(error);
    errorGap_->setVisible(!error);
    capture_->setLoading(holder->isLoading());
    const int boxWidth = qMax(0, width() / 2 - 40);
    leftBox_->setFixedSize(boxWidth, 80);
    switchBox_->setFixedSize(boxWidth, 80);
    placePreview();
}

void EKycStepThreeCardCamera::resizeEvent(QResizeEvent* event) {
    Page::resizeEvent(event);
    if (overlay_) {
        overlay_->setGeometry(rect());
        markNeedsBuild();
    }
}

void EKycStepThreeCardCamera::placePreview() {
    if (!isCameraInitialized_ || !controller_) {
        if (preview_) {
            preview_->hide();
        }
        return;
    }
    if (!preview_ || previewOf_ != controller_.get()) {
        delete preview_;
        preview_ = controller_->buildPreview(this);
        preview_->setObjectName(QStringLiteral("preview"));
        previewOf_ = controller_.get();
        preview_->lower();
    }
    const QSize previewSize = controller_->value().previewSize;
    if (previewSize.isEmpty() || height() == 0) {
        preview_->setGeometry(rect());
    } else {
        // The preview stands upright: its width over height is the frame's height over width.
        const double aspect = double(previewSize.height()) / previewSize.width();
        QSizeF fitted(width(), width() / aspect);
        if (fitted.height() > height()) {
            fitted = QSizeF(height() * aspect, height());
        }
        double k = double(width()) / height() * aspect;
        if (k < 1) {
            k = 1 / k;
        }
        QRectF box(QPointF(), fitted * k);
        box.moveCenter(QRectF(rect()).center());
        preview_->setGeometry(box.toRect());
    }
    preview_->show();
}

void EKycStepThreeCardCamera::initORVIKSDK() {
    const QSizeF screen = size();
    kit::SdkConfig config;
    config.screenSize = screen;
    config.maskView = kit::MaskView{16, 210, screen.width() - 32, 228};
    config.validationStep = side_;
    // The kit keeps the first camera, also after a switch.
    config.camera = cameras_.value(0);
    sdkConfig_ = config;
    callback_ = std::make_unique<OnCardValidationCallback>(context(), side_);
    cardValidation_ = std::make_unique<kit::CardValidation>(config, *callback_);
}

void EKycStepThreeCardCamera::takePicture() {
    // Before the first camera or frame there is nothing to judge.
    if (!controller_ || !orVIKCameraImage_ || !cardValidation_) {
        return;
    }
    // A copy: the holder's listeners may run anything, a new frame included.
    const platform::CameraImage frame = *orVIKCameraImage_;
    read<EKycStepThreeNotifier>()->setOrVIKCameraImage(frame);
    try {
        cardValidation_->detect(frame);
    } catch (const std::exception& e) {
        platform::DebugLog::print(QString::fromUtf8(e.what()));
    }
}

void EKycStepThreeCardCamera::openCamera(int index) {
    // A phone with fewer cameras keeps what it has open.
    if (index >= cameras_.size()) {
        return;
    }
    platform::unawaited(onNewCameraSelected(cameras_.at(index)));
}

QCoro::Task<> EKycStepThreeCardCamera::onNewCameraSelected(platform::CameraDescription camera) {
    QPointer<EKycStepThreeCardCamera> self = this;
    std::shared_ptr<platform::CameraController> old = controller_;
    auto fresh = platform::CameraController::create(camera, platform::ResolutionPreset::High);
    if (old) {
        co_await old->dispose();
    }
    if (!self || !self->isMounted()) {
        // Nobody would ever release it.
        co_await fresh->dispose();
        co_return;
    }
    controller_ = fresh;
    markNeedsBuild();
    connect(fresh.get(), &platform::CameraController::valueChanged, this, [this] {
        if (isMounted()) {
            markNeedsBuild();
        }
    });
    try {
        co_await fresh->initialize();
    } catch (const platform::CameraException& e) {
        platform::DebugLog::print(QStringLiteral("Error initializing camera: ") +
                                  QString::fromUtf8(e.what()));
    }
    // A later switch may have replaced this camera meanwhile.
    if (!self || !self->isMounted() || controller_ != fresh) {
        co_return;
    }
    isCameraInitialized_ = fresh->value().isInitialized;
    markNeedsBuild();
    if (isCameraInitialized_) {
        fresh->startImageStream([self](const platform::CameraImage& frame) {
            if (self) {
                self->orVIKCameraImage_ = frame;
            }
        });
    }
}

void EKycStepThreeCardCamera::onSwitchCamera() {
    useFirstCamera_ = !useFirstCamera_;
    // Hidden before the opening starts: a camera may open before openCamera returns.
    isCameraInitialized_ = false;
    openCamera(useFirstCamera_ ? 0 : 1);
    markNeedsBuild();
}

}  // namespace ekyc
