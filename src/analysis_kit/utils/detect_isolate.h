#pragma once

#include <QObject>

#include "analysis_kit/utils/isolate_data.h"
#include "platform/workers/worker_thread.h"

namespace kit {

// The face-detection worker: converts each frame it is sent, turns it upright on Android, finds
// the faces in the whole image and in the capture rectangle, and replies with both. Requests are
// handled one at a time, in order; every request gets exactly one reply.
class DetectIsolate : public QObject {
    Q_OBJECT

public:
    explicit DetectIsolate(QObject* parent = nullptr);

    void start();
    // True once the worker has announced that it takes requests.
    bool hasSendPort() const { return worker_.isAnnounced(); }
    // The worker gets its own copy of the frame's bytes.
    void send(IsolateData data);
    // Drops requests not yet begun and joins the thread.
    void stop() { worker_.stop(); }

    // One request, on the worker thread.
    static void entryPoint(const IsolateData& data);

signals:
    void announced();

private:
    platform::WorkerThread worker_;
};

}  // namespace kit
