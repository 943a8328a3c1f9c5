/*
 * Runs the card-capture page shared by the front and the back, which side_ chooses. A white
 * overlay with a header, a window row and a bottom area lies over the camera preview, and
 * EKycStepThreeCamera places that preview behind the page's layers. The camera's frame callback
 * keeps only the latest frame and the camera that took it. A tap on the capture button hands that
 * frame to the card-validation kit, which is configured with exactly the window's rectangle. build
 * runs on each rebuild: it sets up the kit once, shows the stored picture or a placeholder, picks
 * the error text and sizes the boxes beside the capture button.
 */
#include "ekyc/step_three/ekyc_step_three_card_camera.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "ekyc/components/ekyc_medium_text.h"
#include "ekyc/components/ekyc_page_layout.h"
#include "ekyc/helpers/event_helper.h"
#include "ekyc/helpers/toast_helper.h"
#include "ekyc/step_one/ekyc_step_one_notifier.h"
#include "ekyc/step_three/ekyc_step_three_capture_button.h"
#include "ekyc/step_three/ekyc_step_three_notifier.h"
#include "ekyc/step_three/ekyc_step_three_picture.h"
#include "ekyc/step_three/on_card_validation_callback.h"
#include "ekyc/utils/ekyc_assets.h"
#include "ekyc/utils/ekyc_colors.h"
#include "ekyc/utils/ekyc_fonts.h"
#include "platform/log/debug_log.h"

namespace ekyc {

namespace {

// Also the top edge of the kit's mask in initORVIKSDK.
constexpr int kHeaderHeight = 200;
// Also the mask's height.
constexpr int kWindowHeight = 228;
// The mask starts this far from the left, and its width is the screen width minus both bars.
constexpr int kSideBar = 16;
constexpr int kButtonGap = 80;
// Stretch of the gap above the buttons against the area's end: the gap fills first.
constexpr int kFillGapFirst = 1000;

// Needed because a plain child widget does not paint its background, and without it the preview
// behind the overlay would show through these areas.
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
    camera_ = new EKycStepThreeCamera(
        this, platform::ResolutionPreset::High, true,
        [this](const platform::CameraImage& frame, const platform::CameraDescription& camera) {
            // The latest frame wins; nothing else is done with it.
            orVIKCameraImage_ = frame;
            // Kept so that takePicture tells the kit which camera took the frame it judges, even
            // after a switch.
            frameCamera_ = camera;
            // Checked on every frame, so a kit whose model failed to load is reported without
            // waiting for a tap.
            noteKitFailure();
        });
}

EKycStepThreeCardCamera::~EKycStepThreeCardCamera() = default;

void EKycStepThreeCardCamera::onInserted() {
    // Set before open(0), which looks the index up in this list and marks the camera failed when
    // the list has no such entry.
    camera_->setCameras(read<EKycStepOneNotifier>()->cameras());
    makeWidgets();
    camera_->open(0);
    // The event is registered for the front side only.
    if (isFront()) {
        EventHelper::registerEvent(QStringLiteral("step_three"),
                                   QStringLiteral("step three front camera"));
    }
}

void EKycStepThreeCardCamera::onRemoved() {
    // If an opening is still running, it disposes its own controller once it sees the page is no
    // longer mounted.
    camera_->release();
}

void EKycStepThreeCardCamera::makeWidgets() {
    overlay_ = new QWidget(this);
    auto* column = EKycPageLayout::columnOf(overlay_);
    column->addWidget(makeHeader());
    column->addWidget(makeWindowRow());
    column->addWidget(makeBottom(), 1);
    // The overlay covers the whole page, and resizeEvent keeps it that way.
    overlay_->setGeometry(rect());
    // The page is already shown when it is inserted: a new child must be shown by hand.
    overlay_->show();
}

QWidget* EKycStepThreeCardCamera::makeHeader() {
    auto* header = whiteBox();
    header->setFixedHeight(kHeaderHeight);
    auto* column = EKycPageLayout::columnOf(header, {.left = 16, .right = 16});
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
    left->setFixedWidth(kSideBar);
    auto* right = whiteBox();
    right->setFixedWidth(kSideBar);
    window_ = new EKycStepThreePicture(EKycStepThreePicture::Fit::Fill);
    window_->setObjectName(QStringLiteral("window"));
    layout->addWidget(left);
    layout->addWidget(window_, 1);
    layout->addWidget(right);
    return row;
}

QWidget* EKycStepThreeCardCamera::makeBottom() {
    auto* bottom = whiteBox();
    auto* column = EKycPageLayout::columnOf(bottom);
    column->addSpacing(16);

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
    // build shows either errorBox_ or the 34 px errorGap_, so the area's height changes less when
    // an error appears.
    errorBox_ = EKycPageLayout::betweenSides(errorText_);
    column->addWidget(errorBox_);
    errorGap_ = EKycPageLayout::gap(34);
    column->addWidget(errorGap_);
    // Up to 80 px: a short screen takes what it lacks from this gap rather than cover the
    // window. It asks for nothing, so the error text's wrapping never claims it.
    auto* gap = new QWidget();
    gap->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Expanding);
    gap->setMaximumHeight(kButtonGap);
    column->addWidget(gap, kFillGapFirst);

    auto* buttons = new QHBoxLayout();
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(0);
    // build gives leftBox_ and switchBox_ the same width, which keeps the capture button centred.
    // The switch button sits centred in the right box.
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
    // Goes straight to the camera, which hides the preview and opens the other of the first two
    // cameras.
    connect(switch_, &QPushButton::clicked, camera_, &EKycStepThreeCamera::switchCamera);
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
    // Set up on the first build, not in the constructor, so the config uses the page size at that
    // build. Later resizes do not rebuild the kit or its mask.
    if (!isSdkInitialized_) {
        initORVIKSDK();
        isSdkInitialized_ = true;
    }
    auto* holder = watch<EKycStepThreeNotifier>();
    // The picture for this page's side only; without one, the placeholder asset fills the window.
    const auto& picture = isFront() ? holder->capturedFrontImage() : holder->capturedBackImage();
    if (picture) {
        window_->setPicture(*picture);
    } else {
        window_->setImage(
            EKycAssets::pixmap(QStringLiteral("assets/images/camera_temp.png")).toImage());
    }
    // A page that cannot capture says so first; the kit's last refusal waits behind it.
    const QString failure = camera_->failureMessage();
    // An error shows when the camera or the kit has failed, or when the holder flags this side's
    // capture as refused.
    const bool error = !failure.isEmpty() || (isFront() ? holder->isCaptureFrontCameraError()
                                                        : holder->isCaptureBackCameraError());
    errorText_->setText(!failure.isEmpty() ? failure
                        : isFront()        ? holder->captureFrontCameraErrorMessage()
                                           : holder->captureBackCameraErrorMessage());
    errorBox_->setVisible(error);
    errorGap_->setVisible(!error);
    // Mirrors the holder's loading state, so the button spins while an upload runs.
    capture_->setLoading(holder->isLoading());
    // On a 360 px page each box is 140 px, and 140 + 80 + 140 fills the width exactly. Below 80 px
    // the width clamps to zero.
    const int boxWidth = qMax(0, width() / 2 - 40);
    leftBox_->setFixedSize(boxWidth, 80);
    switchBox_->setFixedSize(boxWidth, 80);
    // Last, so the preview matches the camera state read during this build.
    camera_->placePreview();
}

// While the holder is loading, a mounted page refuses to be left.
bool EKycStepThreeCardCamera::canLeave() const {
    // An accepted picture opens its review over this page; a refused one shows here.
    return !isMounted() || !read<EKycStepThreeNotifier>()->isLoading();
}

void EKycStepThreeCardCamera::resizeEvent(QResizeEvent* event) {
    Page::resizeEvent(event);
    if (overlay_) {
        overlay_->setGeometry(rect());
        // Rebuilding sizes the side boxes for the new width; the kit's mask keeps its first size.
        markNeedsBuild();
    }
}

void EKycStepThreeCardCamera::initORVIKSDK() {
    const QSizeF screen = size();
    kit::SdkConfig config;
    config.screenSize = screen;
    // Exactly the window the page draws: what the customer frames is what is judged.
    config.maskView =
        kit::MaskView{kSideBar, kHeaderHeight, screen.width() - 2 * kSideBar, kWindowHeight};
    config.validationStep = side_;
    // Until the first frame names the camera that took it.
    config.camera = camera_->cameraAt(0).value_or(platform::CameraDescription{});
    // The callback is built with the page's context and side before the kit that receives it.
    callback_ = std::make_unique<OnCardValidationCallback>(context(), side_);
    cardValidation_ = std::make_unique<kit::CardValidation>(config, *callback_);
}

void EKycStepThreeCardCamera::noteKitFailure() {
    // Requires an empty message, so setKitFailed, and the rebuild it asks for, happen once instead
    // of on every frame. A camera failure also keeps its own message.
    if (cardValidation_ && cardValidation_->cardLiveness().loadFailed() &&
        camera_->failureMessage().isEmpty()) {
        camera_->setKitFailed();
    }
}

void EKycStepThreeCardCamera::takePicture() {
    // Checked again on the tap, in case no frame has arrived since the kit failed.
    noteKitFailure();
    const QString failure = camera_->failureMessage();
    if (!failure.isEmpty()) {
        // A page that cannot capture only shows a toast; nothing is judged.
        ToastHelper::showError(failure);
        return;
    }
    // While the camera opens there is nothing to judge yet.
    if (!camera_->controller() || !orVIKCameraImage_ || !cardValidation_) {
        return;
    }
    // A copy: the holder's listeners may run anything, a new frame included.
    const platform::CameraImage frame = *orVIKCameraImage_;
    // The config named camera 0, but the customer may have switched, so the kit gets the frame's
    // own camera.
    cardValidation_->setCamera(frameCamera_);
    // The holder receives the same copy that the kit judges.
    read<EKycStepThreeNotifier>()->setOrVIKCameraImage(frame);
    try {
        // A failure here is only logged: no error text is set, and this code does not change the
        // loading state.
        cardValidation_->detect(frame);
    } catch (const std::exception& e) {
        platform::DebugLog::print(QString::fromUtf8(e.what()));
    }
}

}  // namespace ekyc
