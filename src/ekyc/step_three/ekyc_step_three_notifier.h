#pragma once

#include <QCoro/QCoroTask>
#include <QString>
#include <optional>

#include "ekyc/apis/models/response/capture_front_response_model.h"
#include "platform/camera/camera_image.h"
#include "platform/image/rgb_image.h"
#include "platform/ui/build_context.h"
#include "platform/ui/change_notifier.h"

namespace ekyc {

struct HttpResponse;

// The card capture of step three: per card side the picture the kit accepted and the error
// shown under the capture window, the busy flag of the uploads, and the service's reading of
// the front, whose expiry date the back review shows. Never reset during a run.
class EKycStepThreeNotifier : public platform::ChangeNotifier {
    Q_OBJECT
public:
    static constexpr const char* kFrontPath = "user-api/lead-auth/private/api/pid/front";
    static constexpr const char* kBackPath = "user-api/lead-auth/private/api/pid/back";

    using ChangeNotifier::ChangeNotifier;

    bool hasCapturedFrontImage() const { return capturedFrontImage_.has_value(); }
    const std::optional<platform::RgbImage>& capturedFrontImage() const {
        return capturedFrontImage_;
    }
    bool hasCapturedBackImage() const { return capturedBackImage_.has_value(); }
    const std::optional<platform::RgbImage>& capturedBackImage() const {
        return capturedBackImage_;
    }
    const QString& captureFrontCameraErrorMessage() const { return frontErrorMessage_; }
    bool isCaptureFrontCameraError() const { return isFrontError_; }
    const QString& captureBackCameraErrorMessage() const { return backErrorMessage_; }
    bool isCaptureBackCameraError() const { return isBackError_; }
    bool isLoading() const { return isLoading_; }
    // The answer of the last front upload, whatever its status.
    const std::optional<CaptureFrontResponseModel>& captureFrontResponseModel() const {
        return captureFrontResponseModel_;
    }

    void setIsLoading(bool value);
    void setIsCaptureFrontCameraError(bool value);
    void setCaptureFrontCameraErrorMessage(const QString& value);
    void setIsCaptureBackCameraError(bool value);
    void setCaptureBackCameraErrorMessage(const QString& value);
    void setCapturedFrontImage(const platform::RgbImage& picture);
    void clearCapturedFrontImage();
    void setCapturedBackImage(const platform::RgbImage& picture);
    void clearCapturedBackImage();
    // The card pages hand the frame they are about to judge; only the listeners hear of it.
    void setOrVIKCameraImage(const platform::CameraImage& frame);

    // Sends the accepted picture. A reading opens the side's review over the page of the
    // context; a refusal clears the picture and puts the service's message in the error box; an
    // answer whose page has gone only clears the picture. A second upload while one runs is
    // ignored.
    QCoro::Task<> uploadImageFront(platform::BuildContext context, platform::RgbImage picture);
    QCoro::Task<> uploadImageBack(platform::BuildContext context, platform::RgbImage picture);

private:
    enum class Side { Front, Back };

    QCoro::Task<> upload(Side side, platform::BuildContext context, platform::RgbImage picture);
    QCoro::Task<> sendAndJudge(Side side, platform::BuildContext context,
                               platform::RgbImage picture, QString filePath);
    void judgeFront(const HttpResponse& response, const platform::BuildContext& context,
                    const platform::RgbImage& picture);
    void judgeBack(const HttpResponse& response, const platform::BuildContext& context,
                   const platform::RgbImage& picture);
    void refuse(Side side, const QString& text);
    void clearPicture(Side side);
    void clearError(Side side);

    std::optional<platform::RgbImage> capturedFrontImage_;
    std::optional<platform::RgbImage> capturedBackImage_;
    QString frontErrorMessage_;
    bool isFrontError_ = false;
    QString backErrorMessage_;
    bool isBackError_ = false;
    bool isLoading_ = false;
    std::optional<CaptureFrontResponseModel> captureFrontResponseModel_;
};

}  // namespace ekyc
