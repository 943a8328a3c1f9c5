#pragma once

#include <QCoro/QCoroTask>
#include <QString>

#include "platform/ui/build_context.h"
#include "platform/ui/change_notifier.h"

namespace ekyc {

// The liveness video's state: what the record button shows and the hint in the message bubble,
// and the upload of the recorded video. Lives for the whole run; a liveness page shown again
// starts it afresh, so the customer can always record again.
class EKycStepThreeLivenessNotifier : public platform::ChangeNotifier {
    Q_OBJECT
public:
    // Values of saptureButtonState.
    static constexpr int kNotReady = 0;
    static constexpr int kReady = 1;
    static constexpr int kRecording = 2;
    static constexpr int kAccepted = 3;
    static constexpr int kUploading = 4;

    using ChangeNotifier::ChangeNotifier;

    int saptureButtonState() const { return saptureButtonState_; }
    const QString& livenessMessage() const { return livenessMessage_; }

    void setSaptureButtonState(int value);
    void setLivenessMessage(const QString& value);
    // Not ready, no hint.
    void reset();

    // Sends the recorded video and deletes it afterwards. An accepted video opens page 4.1 over
    // the page of the context; a refused or failed one, or one whose page has gone, puts the
    // button back to not ready.
    QCoro::Task<> uploadVideo(platform::BuildContext context, QString filePath);

private:
    QCoro::Task<> sendAndJudge(platform::BuildContext context, QString filePath);
    void refuse(const platform::BuildContext& context, const QString& message);

    int saptureButtonState_ = kNotReady;
    QString livenessMessage_;
    bool isUploading_ = false;
};

}  // namespace ekyc
