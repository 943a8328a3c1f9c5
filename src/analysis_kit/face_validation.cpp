/*
 * Runs the face entry's two stages. A frame goes to the detection worker, whose reply returns
 * through this object's reply port and is reported at once. The crop then goes to the occlusion
 * worker, whose reply yields the liveness verdict. isDetecting_ and isRecog_ keep at most one job
 * in flight per stage, and disposed_ stops all work after dispose.
 */
#include "analysis_kit/face_validation.h"

#include "analysis_kit/face_verdict.h"

namespace kit {

FaceValidation::FaceValidation(SdkConfig sdkConfig, FaceDetectionCallback onFaceDetection,
                               FaceLivenessCallback onFaceLiveness, QObject* parent)
    : QObject(parent),
      sdkConfig_(std::move(sdkConfig)),
      onFaceDetection_(std::move(onFaceDetection)),
      onFaceLiveness_(std::move(onFaceLiveness)),
      detector_(std::make_unique<Detector>()),
      faceLiveness_(std::make_unique<FaceLiveness>()),
      receivePort_(this, [this](const IsolateReply& reply) { listenDetect(reply); }) {
    // Both workers start here. isReady stays false until each has a send port and both
    // interpreters exist, and runDetect drops frames until then.
    isolateUtils_.start();
    faceLivenessIsolate_.start();
}

FaceValidation::~FaceValidation() {
    dispose();
}

bool FaceValidation::isReady() const {
    return !disposed_ && isolateUtils_.hasSendPort() && detector_->interpreter() &&
           faceLivenessIsolate_.hasSendPort() && faceLiveness_->interpreter();
}

void FaceValidation::runDetect(const platform::CameraImage& frame) {
    if (isDetecting_ || !isReady()) {
        return;
    }
    isDetecting_ = true;
    // The worker receives the interpreter's address rather than the object, along with the port to
    // reply on.
    isolateUtils_.send(
        IsolateData{frame, detector_->interpreter()->address(), receivePort_, sdkConfig_});
}

void FaceValidation::dispose() {
    if (disposed_) {
        return;
    }
    disposed_ = true;
    // The workers hold the interpreters' addresses: they must be gone before the models are.
    isolateUtils_.stop();
    faceLivenessIsolate_.stop();
    detector_.reset();
    faceLiveness_.reset();
}

void FaceValidation::listenDetect(const IsolateReply& reply) {
    if (disposed_) {
        return;
    }
    // The reply is a variant. Anything that is not a detection reply is read as an occlusion
    // reply, and std::get throws bad_variant_access if it holds neither.
    if (const auto* detection = std::get_if<DetectionReply>(&reply)) {
        onDetection(*detection);
    } else {
        onOcclusion(std::get<OcclusionReply>(reply));
    }
}

void FaceValidation::onDetection(const DetectionReply& reply) {
    faceDetectValidation(reply);
    // A callback may have closed the entry.
    if (disposed_) {
        return;
    }
    if (!isRecog_) {
        startOcclusionCheck(reply);
    }
    // This flag is cleared only after the callbacks, so frames arriving meanwhile are still
    // dropped. It stays set if a callback disposed the entry.
    isDetecting_ = false;
}

void FaceValidation::startOcclusionCheck(const DetectionReply& reply) {
    forRecogDetections_ = reply.all;
    forRecogFaceInCenterBox_ = reply.inMask;
    isRecog_ = true;
    // Only a lone face in the rectangle is classified. With none or several, the verdict comes at
    // once from the stored faces, and isRecog_ is cleared so the next detection starts a new
    // check.
    if (reply.inMask.size() == 1) {
        faceLivenessIsolate_.send(FaceLivenessIsolateData{
            reply.crop, faceLiveness_->interpreter()->address(), receivePort_, reply.inMask});
        return;
    }
    faceLivenessValidation(std::nullopt);
    isRecog_ = false;
}

void FaceValidation::onOcclusion(const OcclusionReply& reply) {
    faceLivenessValidation(reply.scores);
    isRecog_ = false;
}

void FaceValidation::faceDetectValidation(const DetectionReply& reply) {
    const DetectionVerdict verdict = FaceVerdict::detection(reply.all, reply.inMask);
    if (!onFaceDetection_) {
        return;
    }
    onFaceDetection_(reply.inMask, reply.crop, verdict.result == FaceValidationClass::VALID,
                     FaceValidationClassExt::name(verdict.result),
                     FaceValidationClassExt::enMessage(verdict.result), verdict.percent);
}

void FaceValidation::faceLivenessValidation(const std::optional<std::vector<float>>& scores) {
    const FaceValidationClass result =
        FaceVerdict::liveness(forRecogDetections_, forRecogFaceInCenterBox_, scores);
    if (!onFaceLiveness_) {
        return;
    }
    onFaceLiveness_(result == FaceValidationClass::VALID, FaceValidationClassExt::name(result),
                    FaceValidationClassExt::vnMessage(result));
}

}  // namespace kit
