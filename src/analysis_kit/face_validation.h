#pragma once

#include <QObject>
#include <memory>
#include <optional>
#include <vector>

#include "analysis_kit/ai_service/detector.h"
#include "analysis_kit/ai_service/face_liveness.h"
#include "analysis_kit/callback/face_detection_callback.h"
#include "analysis_kit/callback/face_liveness_callback.h"
#include "analysis_kit/utils/detect_isolate.h"
#include "analysis_kit/utils/face_liveness_isolate.h"
#include "analysis_kit/utils/sdk_config.h"
#include "platform/camera/camera_image.h"

namespace kit {

// The kit's face entry. Lives on the UI thread and takes the camera's preview frames: one frame
// at a time goes to the detection worker (frames arriving meanwhile are dropped), every detection
// is reported through the detection callback, and one occlusion check at a time runs on the
// occlusion worker, whose verdict goes to the liveness callback.
class FaceValidation : public QObject {
    Q_OBJECT

public:
    FaceValidation(SdkConfig sdkConfig, FaceDetectionCallback onFaceDetection,
                   FaceLivenessCallback onFaceLiveness, QObject* parent = nullptr);
    ~FaceValidation() override;

    void runDetect(const platform::CameraImage& frame);
    // The camera whose frames come next: its sensor orientation turns them upright.
    void setCamera(const platform::CameraDescription& camera) { sdkConfig_.camera = camera; }
    const SdkConfig& sdkConfig() const { return sdkConfig_; }
    // Both workers have announced themselves and both models are loaded.
    bool isReady() const;

    // Takes no more frames, joins both workers, then releases the models.
    void dispose();

    // The two models; null once disposed.
    const Detector* detector() const { return detector_.get(); }
    const FaceLiveness* faceLiveness() const { return faceLiveness_.get(); }

private:
    void listenDetect(const IsolateReply& reply);
    void onDetection(const DetectionReply& reply);
    void onOcclusion(const OcclusionReply& reply);
    void startOcclusionCheck(const DetectionReply& reply);
    void faceDetectValidation(const DetectionReply& reply);
    void faceLivenessValidation(const std::optional<std::vector<float>>& scores);

    SdkConfig sdkConfig_;
    FaceDetectionCallback onFaceDetection_;
    FaceLivenessCallback onFaceLiveness_;
    std::unique_ptr<Detector> detector_;
    std::unique_ptr<FaceLiveness> faceLiveness_;
    DetectIsolate isolateUtils_;
    FaceLivenessIsolate faceLivenessIsolate_;
    ReplyPort receivePort_;
    bool isDetecting_ = false;
    bool isRecog_ = false;
    bool disposed_ = false;
    std::vector<Detection> forRecogDetections_;
    std::vector<Detection> forRecogFaceInCenterBox_;
};

}  // namespace kit
