/*
 * Runs the occlusion classifier on a worker thread. send posts each request, and entryPoint
 * answers on the request's reply port with the scores and the image it was given. classify builds
 * the classifier from the interpreter address on every call and turns any exception into a reply
 * without scores.
 */
#include "analysis_kit/utils/face_liveness_isolate.h"

#include "analysis_kit/ai_service/face_liveness.h"
#include "platform/log/debug_log.h"

namespace kit {

namespace {

std::optional<std::vector<float>> classify(const FaceLivenessIsolateData& data) {
    try {
        FaceLiveness liveness(platform::Interpreter::fromAddress(data.interpreterAddress));
        return liveness.predict(data.image);
    } catch (const std::exception& error) {
        // Answered without scores, so the pipeline ends the check instead of waiting for good.
        platform::DebugLog::print(QStringLiteral("Face occlusion check failed: ") +
                                  QString::fromUtf8(error.what()));
        return std::nullopt;
    }
}

}  // namespace

FaceLivenessIsolate::FaceLivenessIsolate(QObject* parent)
    : QObject(parent), worker_(QStringLiteral("InferenceIsolate")) {
    connect(&worker_, &platform::WorkerThread::announced, this, &FaceLivenessIsolate::announced);
}

void FaceLivenessIsolate::start() {
    worker_.start();
}

void FaceLivenessIsolate::send(FaceLivenessIsolateData data) {
    worker_.post([data = std::move(data)] { entryPoint(data); });
}

void FaceLivenessIsolate::entryPoint(const FaceLivenessIsolateData& data) {
    // With no faces there is nothing to score, yet the pipeline still gets one reply.
    if (data.detections.empty()) {
        data.responsePort.send(OcclusionReply{std::nullopt, data.image});
        return;
    }
    // One reply per detection, each from classifying the request's whole image.
    for (std::size_t i = 0; i < data.detections.size(); ++i) {
        data.responsePort.send(OcclusionReply{classify(data), data.image});
    }
}

}  // namespace kit
