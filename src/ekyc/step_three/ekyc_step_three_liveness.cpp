/*
 * Runs the liveness page. The camera wrapper feeds each preview frame to the kit's face analysis,
 * and the kit's two callbacks go to the guide, which sets the hint and the record button's state
 * on the shared notifier. Pressing record starts a video on the shared camera controller and a
 * one-second timer counts down. At the end the recording is stopped and the notifier uploads it.
 * build reads the notifier and lays the widgets over the preview; onInserted and onRemoved open
 * and release the camera, the guide, the timer and the kit.
 */
#include "ekyc/step_three/ekyc_step_three_liveness.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>

#include "analysis_kit/face_validation.h"
#include "analysis_kit/utils/mask_view.h"
#include "analysis_kit/utils/sdk_config.h"
#include "ekyc/helpers/toast_helper.h"
#include "ekyc/step_one/ekyc_step_one_notifier.h"
#include "ekyc/step_three/ekyc_step_three_liveness_guide.h"
#include "ekyc/step_three/ekyc_step_three_liveness_notifier.h"
#include "ekyc/step_three/ekyc_step_three_liveness_record_button.h"
#include "ekyc/utils/ekyc_assets.h"
#include "ekyc/utils/ekyc_fonts.h"
#include "platform/async/unawaited.h"
#include "platform/camera/camera_exception.h"
#include "platform/log/debug_log.h"
#include "platform/ui/build_context.h"
#include "platform/ui/navigator.h"

namespace ekyc {

namespace {

using Notifier = EKycStepThreeLivenessNotifier;

// Pixel sizes shared by makeWidgets and placeWidgets.
constexpr int kButtonRow = 80;
constexpr int kBelowButton = 16;
constexpr int kCountdownGap = 16;
constexpr int kBottomMargin = 32;
constexpr int kBlockWidth = 296;
constexpr int kBlockTop = 68;
constexpr int kCloseSize = 16;
// The bubble starts 4 px below the 16 px close button.
constexpr int kBubbleTop = kCloseSize + 4;
constexpr int kBubbleHeight = 105;
// kBubbleRow is the height of the avatar-and-message row inside the 105 px bubble.
constexpr int kBubbleRow = 90;
constexpr int kAvatar = 78;
// The kit judges the face in the screen's middle, between two bands of 173 px.
constexpr int kMaskBand = 173;

// Toast texts for a missing camera and for a failed recording.
const QString kNoCamera = QStringLiteral("Lỗi, không tìm thấy camera");
const QString kNotRecorded = QStringLiteral("Lỗi, không quay được video");

// Medium 14 px dark label, used for the countdown and the message.
QLabel* text(QWidget* parent, Qt::Alignment alignment) {
    auto* label = new QLabel(parent);
    label->setAlignment(alignment);
    label->setFont(EKycFonts::font(EKycFonts::kMedium, 14, 400));
    label->setStyleSheet(QStringLiteral("color: #2B343D;"));
    return label;
}

// Flat icon button whose icon and fixed size are both size by size px.
QPushButton* pictureButton(QWidget* parent, const QString& picture, int size) {
    auto* button = new QPushButton(parent);
    button->setFlat(true);
    button->setIcon(EKycAssets::pixmap(picture));
    button->setIconSize(QSize(size, size));
    button->setFixedSize(size, size);
    button->setStyleSheet(QStringLiteral("QPushButton { border: none; padding: 0; }"));
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

// The pixmap is stretched to whatever geometry the label gets later.
QLabel* picture(QWidget* parent, const QString& name) {
    auto* label = new QLabel(parent);
    label->setPixmap(EKycAssets::pixmap(name));
    label->setScaledContents(true);
    return label;
}

}  // namespace

// The camera is made here, but it is opened only in onInserted.
EKycStepThreeLiveness::EKycStepThreeLiveness() {
    setObjectName(QStringLiteral("EKycStepThreeLiveness"));
    camera_ = new EKycStepThreeCamera(
        this, platform::ResolutionPreset::Medium, false,
        [this](const platform::CameraImage& frame, const platform::CameraDescription& camera) {
            // Frames before the kit exists are dropped.
            if (faceValidation_) {
                // The kit is told which camera took each frame before it judges the frame.
                faceValidation_->setCamera(camera);
                faceValidation_->runDetect(frame);
            }
        });
}

// Defaulted here, where FaceValidation and the guide are complete types, so their unique_ptr
// members can be destroyed.
EKycStepThreeLiveness::~EKycStepThreeLiveness() = default;

// holder_ must be read before the guide is made and before startAfresh, because both use it. The
// camera at index 1 opens last, after the widgets exist.
void EKycStepThreeLiveness::onInserted() {
    camera_->setCameras(read<EKycStepOneNotifier>()->cameras());
    holder_ = read<Notifier>();
    guide_ = std::make_unique<EKycStepThreeLivenessGuide>(holder_);
    startAfresh();
    connect(navigator(), &platform::Navigator::stackChanged, this,
            &EKycStepThreeLiveness::onStackChanged);
    makeWidgets();
    camera_->open(1);
}

// isCovered_ records whether another page was on top at the last stack change. For example,
// pushing 4.1 sets it true; popping back puts this page on top again, so startAfresh runs and the
// flag goes back to false.
void EKycStepThreeLiveness::onStackChanged() {
    if (!isMounted()) {
        return;
    }
    const bool onTop = navigator()->top() == this;
    // Back from a later page (4.1 after an accepted video): the customer may record again.
    if (onTop && isCovered_) {
        startAfresh();
    }
    isCovered_ = !onTop;
}

// Resets the notifier only when it is not recording or uploading.
void EKycStepThreeLiveness::startAfresh() {
    // A recording or an upload still running finishes first and sets the state itself.
    const int state = holder_->saptureButtonState();
    if (state != Notifier::kRecording && state != Notifier::kUploading) {
        holder_->reset();
    }
}

// Releases the camera and the guide, stops any countdown, and disposes the kit.
void EKycStepThreeLiveness::onRemoved() {
    camera_->release();
    guide_->dispose();
    if (timer_) {
        timer_->cancel();
        // A recording cut short leaves nothing to upload; the next page must be able to record.
        if (holder_ && holder_->saptureButtonState() == Notifier::kRecording) {
            holder_->setSaptureButtonState(Notifier::kNotReady);
        }
    }
    if (faceValidation_) {
        faceValidation_->dispose();
    }
}

bool EKycStepThreeLiveness::canLeave() const {
    // An accepted video opens page 4.1 over this page; a refused one is told here.
    return !holder_ || holder_->saptureButtonState() != Notifier::kUploading;
}

// The overlay layers are made after the camera wrapper, so that placeWidgets' raise calls put them
// above the preview.
void EKycStepThreeLiveness::makeWidgets() {
    faceFrame_ = picture(this, QStringLiteral("./assets/images/liveness_face_bg.png"));
    // Layers of a stack: the frame over the preview, the controls over the frame.
    faceFrame_->setProperty("overlay", true);

    bottom_ = new QWidget(this);
    countdown_ = text(bottom_, Qt::AlignCenter);
    countdown_->setObjectName(QStringLiteral("countdown"));
    record_ = new EKycStepThreeLivenessRecordButton(bottom_);
    connect(record_, &QAbstractButton::clicked, this,
            [this] { platform::unawaited(startVideoRecording()); });
    switch_ = pictureButton(bottom_, QStringLiteral("./assets/images/ic_switch_camera.png"), 24);
    switch_->setObjectName(QStringLiteral("switchButton"));
    connect(switch_, &QPushButton::clicked, camera_, &EKycStepThreeCamera::switchCamera);

    top_ = new QWidget(this);
    close_ = pictureButton(top_, QStringLiteral("./assets/images/ic_x.png"), kCloseSize);
    close_->setObjectName(QStringLiteral("closeButton"));
    // The mount check keeps a late click on a removed page from popping another page.
    connect(close_, &QPushButton::clicked, this, [this] {
        if (isMounted()) {
            navigator()->back();
        }
    });
    auto* bubble = new QLabel(top_);
    // The avatar and the message stand on the bubble.
    bubble->setProperty("overlay", true);
    const QPixmap background =
        EKycAssets::pixmap(QStringLiteral("./assets/images/bg_liveness_msg.png"));
    // Scaled to 105 px high, which keeps the background's aspect ratio.
    bubble->setPixmap(background.scaledToHeight(kBubbleHeight, Qt::SmoothTransformation));
    bubble->setGeometry(0, kBubbleTop, kBlockWidth, kBubbleHeight);
    auto* avatar = picture(top_, QStringLiteral("./assets/images/ic_liveness_avatar_1.png"));
    // The avatar sits 8 px in and (90 − 78) / 2 = 6 px below the bubble top.
    avatar->setGeometry(8, kBubbleTop + (kBubbleRow - kAvatar) / 2, kAvatar, kAvatar);
    message_ = text(top_, Qt::AlignLeft | Qt::AlignVCenter);
    message_->setObjectName(QStringLiteral("livenessMessage"));
    message_->setWordWrap(true);
    // The message starts at 8 + 78 + 8 = 94 px and is 296 − 78 − 24 = 194 px wide.
    message_->setGeometry(8 + kAvatar + 8, kBubbleTop, kBlockWidth - kAvatar - 24, kBubbleRow);
    // The block is 296 by 20 + 105 = 125 px.
    top_->resize(kBlockWidth, kBubbleTop + kBubbleHeight);
    // Made after the page was shown: each layer must be shown by hand.
    faceFrame_->show();
    bottom_->show();
    top_->show();
}

// The kit is made once, at the first build, and takes the page's width and height at that moment.
void EKycStepThreeLiveness::build() {
    if (!isSdkInitialized_) {
        initORVIKSDK();
        isSdkInitialized_ = true;
    }
    const auto* holder = watch<Notifier>();
    record_->setState(holder->saptureButtonState());
    const QString failure = camera_->failureMessage();
    // A camera or kit failure text takes the place of the notifier's hint.
    message_->setText(failure.isEmpty() ? holder->livenessMessage() : failure);
    // The countdown is never above kRecordSeconds, so it is a single digit: 7 shows as "00:07".
    countdown_->setText(QStringLiteral("00:0") + QString::number(recordCountdown_));
    camera_->placePreview();
    placeWidgets();
}

// faceFrame_ is null until makeWidgets runs, so earlier resizes place nothing.
void EKycStepThreeLiveness::resizeEvent(QResizeEvent* event) {
    platform::Page::resizeEvent(event);
    if (faceFrame_) {
        camera_->placePreview();
        placeWidgets();
    }
}

void EKycStepThreeLiveness::placeWidgets() {
    const int w = width();
    const QPixmap frame = faceFrame_->pixmap();
    // The height keeps the frame's aspect ratio at full width. For example, width 360 with a 720
    // by 1280 pixmap gives 640. A null pixmap gives 0, which avoids dividing by zero.
    const int frameHeight = frame.isNull() ? 0 : w * frame.height() / frame.width();
    faceFrame_->setGeometry(0, 0, w, frameHeight);

    const int countdownHeight = countdown_->sizeHint().height();
    // The countdown height, a 16 px gap, the 80 px button row and 16 px below it, placed 32 px
    // above the page's bottom.
    const int bottomHeight = countdownHeight + kCountdownGap + kButtonRow + kBelowButton;
    bottom_->setGeometry(0, height() - kBottomMargin - bottomHeight, w, bottomHeight);
    countdown_->setGeometry(0, 0, w, countdownHeight);
    const int row = countdownHeight + kCountdownGap;
    record_->move((w - EKycStepThreeLivenessRecordButton::kSize) / 2, row);
    // Centred in the box to the right of the record button.
    const int box = w / 2 - 40;
    switch_->move(w - box + (box - switch_->width()) / 2,
                  row + (kButtonRow - switch_->height()) / 2);

    top_->move((w - kBlockWidth) / 2, kBlockTop);
    // Raised in this order so the controls end above the face frame and the preview.
    faceFrame_->raise();
    bottom_->raise();
    top_->raise();
}

void EKycStepThreeLiveness::initORVIKSDK() {
    kit::SdkConfig config;
    config.screenSize = QSizeF(width(), height());
    // The mask spans the full width, between two 173 px bands. An 800 px page gives a 454 px high
    // mask starting at y = 173.
    config.maskView = {0, double(kMaskBand), double(width()), double(height() - 2 * kMaskBand)};
    config.validationStep = kit::ValidationStep::CARDBACK;
    // Until the first frame names the camera that took it.
    config.camera = camera_->cameraAt(0).value_or(platform::CameraDescription{});
    faceValidation_ = std::make_unique<kit::FaceValidation>(
        config,
        [this](const std::vector<kit::Detection>&, const platform::RgbImage&, bool accepted,
               const QString&, const QString&, double percent) {
            guide_->onFaceDetectionCallback(accepted, percent);
            markNeedsBuild();
        },
        [this](bool accepted, const QString& name, const QString& message) {
            guide_->onFaceLivenessCallback(accepted, name, message);
        });
    // If either model has no interpreter, the camera wrapper is marked failed. Its failure text
    // then replaces the hints and is toasted when record is pressed.
    if (!faceValidation_->detector()->interpreter() ||
        !faceValidation_->faceLiveness()->interpreter()) {
        camera_->setKitFailed();
    }
}

// A press does anything only in the ready state, with an initialized camera that is neither
// recording nor starting to record.
QCoro::Task<> EKycStepThreeLiveness::startVideoRecording() {
    // Guarded pointers, because the notifier or the page may be destroyed across the awaits below.
    QPointer<Notifier> holder = holder_;
    if (holder->saptureButtonState() != Notifier::kReady) {
        const QString failure = camera_->failureMessage();
        if (!failure.isEmpty()) {
            ToastHelper::showError(failure);
        }
        co_return;
    }
    auto controller = camera_->sharedController();
    if (!controller || !controller->value().isInitialized) {
        ToastHelper::showError(kNoCamera);
        co_return;
    }
    // A second press while the camera gets ready would start a second recording.
    if (controller->value().isRecordingVideo || isStartingRecording_) {
        co_return;
    }
    isStartingRecording_ = true;
    QPointer<EKycStepThreeLiveness> self(this);
    bool started = false;
    try {
        co_await controller->prepareForVideoRecording();
        co_await controller->startVideoRecording();
        started = true;
    } catch (const platform::CameraException& e) {
        platform::DebugLog::print(QString::fromUtf8(e.what()));
        ToastHelper::showError(kNotRecorded);
    }
    // If the page is gone, its members are not touched again.
    if (!self) {
        co_return;
    }
    // Cleared on failure too, so a later press can retry.
    isStartingRecording_ = false;
    if (!started || !isMounted() || !holder) {
        co_return;
    }
    holder->setSaptureButtonState(Notifier::kRecording);
    startTimer();
}

// Starts the head-turn guide, then ticks every 1000 ms.
void EKycStepThreeLiveness::startTimer() {
    guide_->startHeadTurn();
    markNeedsBuild();
    timer_ = platform::Timer::periodic(1000, [this](platform::Timer&) { onTick(); });
}

// Counting from 7, seven ticks bring the countdown to 0 and the eighth stops the recording, about
// eight seconds in all. The count is reset first, so the next recording starts at 7 again.
void EKycStepThreeLiveness::onTick() {
    if (recordCountdown_ != 0) {
        --recordCountdown_;
        markNeedsBuild();
        return;
    }
    recordCountdown_ = kRecordSeconds;
    markNeedsBuild();
    timer_->cancel();
    platform::unawaited(finishRecording());
}

// With no controller, the button goes back to not ready and nothing is uploaded.
QCoro::Task<> EKycStepThreeLiveness::finishRecording() {
    QPointer<Notifier> holder = holder_;
    auto controller = camera_->sharedController();
    if (!controller) {
        holder->setSaptureButtonState(Notifier::kNotReady);
        co_return;
    }
    QPointer<EKycStepThreeLiveness> self(this);
    QString video;
    try {
        video = co_await controller->stopVideoRecording();
    } catch (const platform::CameraException& e) {
        // The camera was switched or lost during the recording: record again.
        platform::DebugLog::print(QString::fromUtf8(e.what()));
        ToastHelper::showError(kNotRecorded);
        if (holder) {
            holder->setSaptureButtonState(Notifier::kNotReady);
        }
        co_return;
    }
    if (!self || !isMounted() || !holder) {
        // The recorded file is deleted when no page or notifier is left to upload it.
        QFile::remove(video);
        co_return;
    }
    co_await holder->uploadVideo(context(), video);
}

}  // namespace ekyc
