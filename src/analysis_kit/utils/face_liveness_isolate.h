#pragma once

#include <QObject>

#include "analysis_kit/utils/face_liveness_isolate_data.h"
#include "platform/workers/worker_thread.h"

namespace kit {

// The face-occlusion worker: classifies the crop it is sent, one reply per detection in the
// request (a single reply without scores when there is none). Requests are handled in order.
class FaceLivenessIsolate : public QObject {
    Q_OBJECT

public:
    explicit FaceLivenessIsolate(QObject* parent = nullptr);

    void start();
    // True once the worker has announced that it takes requests.
    bool hasSendPort() const { return worker_.isAnnounced(); }
    void send(FaceLivenessIsolateData data);
    // Drops requests not yet begun and joins the thread.
    void stop() { worker_.stop(); }

    // One request, on the worker thread.
    static void entryPoint(const FaceLivenessIsolateData& data);

signals:
    void announced();

private:
    platform::WorkerThread worker_;
};

}  // namespace kit
