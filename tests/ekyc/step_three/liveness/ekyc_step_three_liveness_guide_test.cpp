/*
 * Checks the liveness guide, which turns occlusion verdicts and head-detection percentages into
 * the notifier's record-button state, hint text and head-turn step. init builds a fresh clock,
 * notifier and guide before every test and data row, so no throttle window, step or message
 * carries over. The guide gets only the notifier's raw pointer and writes into it, and the tests
 * read the result back from the notifier. Time moves only through clock_->advance, so the tests
 * can step exactly across the 300 ms button window and the 1000 ms hint window.
 */
#include <QTest>
#include <memory>

#include "ekyc/step_three/ekyc_step_three_liveness_guide.h"
#include "ekyc/step_three/ekyc_step_three_liveness_notifier.h"
#include "support/manual_clock.h"

using namespace ekyc;
using Guide = EKycStepThreeLivenessGuide;
using Notifier = EKycStepThreeLivenessNotifier;

namespace {

const QString kCentre = QStringLiteral("Vui lòng để chính giữa khuôn mặt");
const QString kLeft = QStringLiteral("Vui lòng quay mặt sang trái");
const QString kRight = QStringLiteral("Vui lòng quay mặt sang phải");
const QString kHold = QStringLiteral("Vui lòng giữ nguyên khuôn mặt");
const QString kPress = QStringLiteral("Vui lòng ấn nút quay");
const QString kNoFace = QStringLiteral("Vui lòng đưa khuôn mặt vào khung hình");

}  // namespace

class EKycStepThreeLivenessGuideTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        clock_ = std::make_unique<ManualClock>();
        holder_ = std::make_unique<Notifier>();
        guide_ = std::make_unique<Guide>(holder_.get());
    }

    // The guide is destroyed before the notifier whose pointer it holds, so it never outlives what
    // it writes to.
    void cleanup() {
        guide_.reset();
        holder_.reset();
        clock_.reset();
    }

    void occlusionVerdictSetsButtonAndHint_data() {
        // from is the button state set before the verdict, and state and hint are what the verdict
        // must leave; every verdict other than VALID drops the button to 0 here, whatever its
        // hint.
        QTest::addColumn<int>("from");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("hint");
        QTest::newRow("mask") << 1 << "MASK" << 0 << "Vui lòng bỏ khẩu trang";
        QTest::newRow("cover") << 1 << "COVER" << 0 << "Khuôn mặt đang bị che";
        QTest::newRow("hand") << 1 << "HAND" << 0 << "Khuôn mặt đang bị che";
        QTest::newRow("sunglasses") << 1 << "SUNGLASSES" << 0 << "Vui lòng bỏ kính";
        QTest::newRow("two faces")
            << 1 << "TWO_FACE" << 0 << "Xuất hiện nhiều khuôn mặt trong hình";
        QTest::newRow("small face")
            << 1 << "SMALL_FACE" << 0 << "Vui lòng tiến sát mặt vào khung hình";
        QTest::newRow("valid from not ready") << 0 << "VALID" << 1 << kPress;
        QTest::newRow("valid stays ready") << 1 << "VALID" << 1 << kPress;
        QTest::newRow("no face") << 1 << "NO_FACE" << 0 << kNoFace;
        // An unknown name still drops the button, and it replaces the hint with an empty one
        // rather than keeping the old one.
        QTest::newRow("other name") << 1 << "BIG_FACE" << 0 << "";
        // Lower-case valid is not taken as VALID: the name is matched case-sensitively, and the
        // flag passed for this row is false.
        QTest::newRow("name compared exactly") << 1 << "valid" << 0 << "";
    }

    void occlusionVerdictSetsButtonAndHint() {
        QFETCH(int, from);
        QFETCH(QString, name);
        QFETCH(int, state);
        QFETCH(QString, hint);
        // Both fields are set to values the verdict must overwrite, so a guide that skipped a
        // write would leave "old" behind.
        holder_->setSaptureButtonState(from);
        holder_->setLivenessMessage("old");

        // The flag is derived from the name so the two always agree, and the kit's message is
        // never an expected hint, so the hint must come from the name alone.
        guide_->onFaceLivenessCallback(name == "VALID", name, "message of the kit");

        QCOMPARE(holder_->saptureButtonState(), state);
        QCOMPARE(holder_->livenessMessage(), hint);
    }

    void occlusionVerdictIsIgnoredOnceRecordingStarted_data() {
        QTest::addColumn<int>("state");
        QTest::newRow("recording") << int(Notifier::kRecording);
        QTest::newRow("accepted") << int(Notifier::kAccepted);
        QTest::newRow("uploading") << int(Notifier::kUploading);
    }

    void occlusionVerdictIsIgnoredOnceRecordingStarted() {
        QFETCH(int, state);
        holder_->setSaptureButtonState(state);
        holder_->setLivenessMessage("Đang xử lý video");

        // One failing and one passing verdict are sent, so neither a drop nor a rise of the button
        // gets through once recording has begun.
        guide_->onFaceLivenessCallback(false, "NO_FACE", "");
        guide_->onFaceLivenessCallback(true, "VALID", "");

        QCOMPARE(holder_->saptureButtonState(), state);
        QCOMPARE(holder_->livenessMessage(), QStringLiteral("Đang xử lý video"));
    }

    void buttonAndHintAreThrottledApart() {
        guide_->onFaceLivenessCallback(false, "NO_FACE", "");
        QCOMPARE(holder_->livenessMessage(), kNoFace);

        // Inside the button's 300 ms: this verdict changes nothing at all.
        clock_->advance(299);
        guide_->onFaceLivenessCallback(true, "VALID", "");
        QCOMPARE(holder_->saptureButtonState(), int(Notifier::kNotReady));
        QCOMPARE(holder_->livenessMessage(), kNoFace);

        // The button is ready while the hint still waits for its 1000 ms.
        clock_->advance(1);
        guide_->onFaceLivenessCallback(true, "VALID", "");
        QCOMPARE(holder_->saptureButtonState(), int(Notifier::kReady));
        QCOMPARE(holder_->livenessMessage(), kNoFace);

        // This brings the total to 1000 ms since NO_FACE wrote its hint at t=0; neither the
        // ignored verdict at 299 ms nor the button change at 300 ms restarted the hint window.
        clock_->advance(700);
        guide_->onFaceLivenessCallback(true, "VALID", "");
        QCOMPARE(holder_->livenessMessage(), kPress);
    }

    void headTurnFollowsThePercent_data() {
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<double>("percent");
        QTest::addColumn<int>("step");
        // The bounds are inclusive: from the starting step, any percent in [-25, 25] gives step 1,
        // a percent below that range gives 2 and one above it gives 3, while a detection that is
        // not accepted gives -1 whatever the percent.
        QTest::newRow("straight") << true << 0.0 << 1;
        QTest::newRow("exactly -25") << true << -25.0 << 1;
        QTest::newRow("exactly 25") << true << 25.0 << 1;
        QTest::newRow("below -25") << true << -25.01 << 2;
        QTest::newRow("above 25") << true << 25.01 << 3;
        QTest::newRow("not accepted") << false << 80.0 << -1;
    }

    void headTurnFollowsThePercent() {
        QFETCH(bool, accepted);
        QFETCH(double, percent);
        QFETCH(int, step);
        // Detections only count in the recording state, so each row starts there with a fresh head
        // turn.
        startRecording();

        guide_->onFaceDetectionCallback(accepted, percent);

        QCOMPARE(guide_->headTurnStep(), step);
        // The hint is the one of the step before this detection.
        QCOMPARE(holder_->livenessMessage(), kCentre);
    }

    void aRecordingLeadsThroughTheTurns() {
        startRecording();
        // Each pair is a detection and the hint it must leave. Because each hint is that of the
        // step before the detection, the hints read as the steps the turn passed through: centre,
        // left, right, then hold-still, which neither -40 nor 0 leaves. A full second passes after
        // each detection, so no hint is throttled.
        const QList<QPair<double, QString>> road{
            {0, kCentre}, {-40, kLeft}, {40, kRight}, {-40, kHold}, {0, kHold}};
        for (const auto& [percent, hint] : road) {
            guide_->onFaceDetectionCallback(true, percent);
            QCOMPARE(holder_->livenessMessage(), hint);
            clock_->advance(1000);
        }
        QCOMPARE(guide_->headTurnStep(), int(Guide::kHoldStill));
    }

    void detectionHintsAreThrottled() {
        startRecording();
        guide_->onFaceDetectionCallback(true, 0);
        clock_->advance(999);
        guide_->onFaceDetectionCallback(true, -40);
        // The step moved, its hint was dropped by the 1000 ms window.
        QCOMPARE(guide_->headTurnStep(), int(Guide::kTurnRight));
        QCOMPARE(holder_->livenessMessage(), kCentre);
        clock_->advance(1);
        // A detection that is not accepted still delivers the hint held back at 999 ms, because at
        // 1000 ms the window has reopened and the hint written is the one for the step before this
        // call.
        guide_->onFaceDetectionCallback(false, 0);
        QCOMPARE(holder_->livenessMessage(), kRight);
    }

    void detectionsOutsideARecordingAreIgnored_data() {
        QTest::addColumn<int>("state");
        QTest::newRow("not ready") << int(Notifier::kNotReady);
        QTest::newRow("ready") << int(Notifier::kReady);
        QTest::newRow("accepted") << int(Notifier::kAccepted);
        QTest::newRow("uploading") << int(Notifier::kUploading);
    }

    void detectionsOutsideARecordingAreIgnored() {
        QFETCH(int, state);
        holder_->setSaptureButtonState(state);
        holder_->setLivenessMessage("kept");
        // The head turn is reset even outside a recording, and the step must still read kCentre
        // after the ignored detection.
        guide_->startHeadTurn();

        guide_->onFaceDetectionCallback(true, 40);

        QCOMPARE(guide_->headTurnStep(), int(Guide::kCentre));
        QCOMPARE(holder_->livenessMessage(), QStringLiteral("kept"));
    }

private:
    void startRecording() {
        holder_->setSaptureButtonState(Notifier::kRecording);
        guide_->startHeadTurn();
    }

    std::unique_ptr<ManualClock> clock_;
    std::unique_ptr<Notifier> holder_;
    std::unique_ptr<Guide> guide_;
};

QTEST_MAIN(EKycStepThreeLivenessGuideTest)
#include "ekyc_step_three_liveness_guide_test.moc"
