/*
 * Runs face detection on a worker thread. send copies the frame's bytes on the caller's thread and
 * posts the request. entryPoint runs detect on the worker and answers through the request's reply
 * port, even when detection throws. detect turns the frame upright and finds faces in the whole
 * image, then cuts the capture rectangle from that same image and finds faces there.
 */
#include "analysis_kit/utils/detect_isolate.h"

#include "analysis_kit/ai_service/detector.h"
#include "analysis_kit/utils/image_utils.h"
#include "platform/log/debug_log.h"

namespace kit {

namespace {

// The camera may reuse its buffers as soon as the frame handler returns.
platform::CameraImage ownCopy(platform::CameraImage frame) {
    for (platform::Plane& plane : frame.planes) {
        // Constructing from a pointer and a size copies the bytes, so each plane owns its data.
        plane.bytes = QByteArray(plane.bytes.constData(), plane.bytes.size());
    }
    return frame;
}

DetectionReply detect(const IsolateData& data) {
    Detector detector(platform::Interpreter::fromAddress(data.interpreterAddress));
    auto image = ImageUtils::uprightImage(data.cameraImage, data.sdkConfig);
    if (!image) {
        return {};
    }
    DetectionReply reply;
    // A failed prediction counts as no faces rather than as a failed frame.
    reply.all = detector.predict(*image).value_or(std::vector<Detection>{});
    reply.crop = ImageUtils::cropImage(*image, data.sdkConfig);
    reply.inMask = detector.predict(reply.crop).value_or(std::vector<Detection>{});
    // Moved only after the crop has been cut from it.
    reply.image = std::move(*image);
    return reply;
}

}  // namespace

DetectIsolate::DetectIsolate(QObject* parent)
    : QObject(parent), worker_(QStringLiteral("InferenceIsolate")) {
    connect(&worker_, &platform::WorkerThread::announced, this, &DetectIsolate::announced);
}

void DetectIsolate::start() {
    worker_.start();
}

void DetectIsolate::send(IsolateData data) {
    // The copy is made here, before the post, because the worker may begin after the caller's
    // frame handler has returned.
    data.cameraImage = ownCopy(std::move(data.cameraImage));
    worker_.post([data = std::move(data)] { entryPoint(data); });
}

void DetectIsolate::entryPoint(const IsolateData& data) {
    // The pipeline waits for this reply before it sends the next frame, so there is always one.
    DetectionReply reply;
    try {
        reply = detect(data);
    } catch (const std::exception& error) {
        platform::DebugLog::print(QStringLiteral("Face detection failed: ") +
                                  QString::fromUtf8(error.what()));
        reply = {};
    }
    data.responsePort.send(std::move(reply));
}

}  // namespace kit
