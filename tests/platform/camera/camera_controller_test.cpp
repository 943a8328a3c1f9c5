/*
 * Exercises the camera layer through the synthetic controller: the factory that create() consults,
 * initialize and image streaming, and the byte layout of BGRA and YUV frames made from a picture.
 * It also covers the preview's rotation, the frame timer against a manual clock, dispose, injected
 * errors and video recording into the capture folder. The last group converts mapped QVideoFrames
 * of several pixel formats into planes. awaitTask drives async calls to completion, and failureOf
 * yields the CameraException a task ends with, if any.
 */
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QSignalSpy>
#include <QTest>
#include <QVideoFrame>

#include "platform/camera/camera_controller.h"
#include "platform/camera/camera_exception.h"
#include "platform/camera/camera_preview.h"
#include "platform/camera/capture_folder.h"
#include "platform/camera/synthetic_camera_controller.h"
#include "platform/camera/video_frame_converter.h"
#include "support/api_test_fixture.h"
#include "support/manual_clock.h"

using namespace platform;

namespace {

// A back lens with a 90-degree rotation, which the preview test relies on to turn frames.
const CameraDescription kBack{QStringLiteral("synthetic-0"), CameraLensDirection::Back, 90};

// An RGB32 picture of one colour, 8x6 unless another size is given.
QImage solid(QColor colour, QSize size = {8, 6}) {
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(colour);
    return picture;
}

// A synthetic controller for kBack at the High preset without audio, with the given options.
std::shared_ptr<SyntheticCameraController> synthetic(SyntheticCameraController::Options options) {
    return std::make_shared<SyntheticCameraController>(kBack, ResolutionPreset::High, false,
                                                       std::move(options));
}

// Reads one sample at y * bytesPerRow + x * bytesPerPixel, taking a missing bytesPerPixel as 1.
// For example, chroma (2, 1) of a 5-wide frame with bytesPerRow 3 is byte 5.
uint8_t byteAt(const Plane& plane, int x, int y) {
    const int stride = plane.bytesPerPixel.value_or(1);
    return uint8_t(plane.bytes[y * plane.bytesPerRow + x * stride]);
}

}  // namespace

class CameraControllerTest : public QObject {
    Q_OBJECT

private slots:
    // Clears any factory a test installed, so the next test gets the default one again.
    void cleanup() { CameraController::setFactory({}); }

    // With no factory set, create hands out a synthetic camera that keeps the description, preset
    // and audio flag it was asked for.
    void defaultFactoryGivesSyntheticCameraForUnknownName() {
        auto controller = CameraController::create(kBack, ResolutionPreset::Medium, false);
        QVERIFY(dynamic_cast<SyntheticCameraController*>(controller.get()));
        QCOMPARE(controller->description(), kBack);
        QCOMPARE(controller->resolutionPreset(), ResolutionPreset::Medium);
        QVERIFY(!controller->enableAudio());
    }

    void replacedFactoryIsAskedWithTheCameraAndSettings() {
        CameraDescription asked;
        ResolutionPreset preset = ResolutionPreset::Low;
        bool audio = false;
        // The factory records what create passed to it.
        CameraController::setFactory([&](const CameraDescription& camera, ResolutionPreset p,
                                         bool enableAudio) -> std::shared_ptr<CameraController> {
            asked = camera;
            preset = p;
            audio = enableAudio;
            return synthetic({});
        });
        // No audio argument is given here, so the check below shows that create defaults to audio
        // on.
        auto controller = CameraController::create(kBack, ResolutionPreset::High);
        QVERIFY(controller);
        QCOMPARE(asked, kBack);
        QCOMPARE(preset, ResolutionPreset::High);
        QVERIFY(audio);
    }

    // The preview size comes from the still picture's size, and streamed frames default to BGRA.
    void initializeReportsSizeAndStreamsFrames() {
        auto controller =
            synthetic({.generator = SyntheticCameraController::still(solid(Qt::red, {40, 30}))});
        QSignalSpy changed(controller.get(), &CameraController::valueChanged);
        QVERIFY(!controller->value().isInitialized);
        awaitTask(controller->initialize());
        QVERIFY(controller->value().isInitialized);
        QCOMPARE(controller->value().previewSize, QSize(40, 30));
        QVERIFY(changed.count() >= 1);

        QList<CameraImage> frames;
        // Frames come from a timer; waiting for two shows that the stream repeats rather than
        // sending once.
        controller->startImageStream([&](const CameraImage& frame) { frames << frame; });
        QVERIFY(controller->value().isStreamingImages);
        QTRY_VERIFY(frames.size() >= 2);
        QCOMPARE(frames.first().width, 40);
        QCOMPARE(frames.first().format, ImageFormatGroup::Bgra8888);
    }

    // Expected channel values: BGRA rows give blue, green and red, and YUV rows give limited-range
    // values, with white at Y 235 and neutral chroma at 128.
    void framesCarryThePictureInTheChosenLayout_data() {
        QTest::addColumn<int>("format");
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<QList<int>>("expected");  // B, G, R of BGRA or Y, U, V
        QTest::newRow("bgra red") << int(ImageFormatGroup::Bgra8888) << QColor(Qt::red)
                                  << QList<int>{0, 0, 255};
        QTest::newRow("bgra teal")
            << int(ImageFormatGroup::Bgra8888) << QColor(0, 128, 128) << QList<int>{128, 128, 0};
        QTest::newRow("yuv red") << int(ImageFormatGroup::Yuv420) << QColor(Qt::red)
                                 << QList<int>{82, 90, 240};
        QTest::newRow("yuv white")
            << int(ImageFormatGroup::Yuv420) << QColor(Qt::white) << QList<int>{235, 128, 128};
    }

    void framesCarryThePictureInTheChosenLayout() {
        QFETCH(int, format);
        QFETCH(QColor, colour);
        QFETCH(QList<int>, expected);
        const CameraImage frame =
            SyntheticCameraController::frameFrom(solid(colour, {5, 3}), ImageFormatGroup(format));
        QCOMPARE(frame.width, 5);
        QCOMPARE(frame.height, 3);
        if (ImageFormatGroup(format) == ImageFormatGroup::Bgra8888) {
            QCOMPARE(frame.planes.size(), std::size_t(1));
            const Plane& plane = frame.planes[0];
            QCOMPARE(plane.bytesPerPixel, std::optional<int>(4));
            for (int channel = 0; channel < 3; ++channel) {
                // Pixel (4, 2) is the last one of the 5x3 frame, found at 2 * bytesPerRow plus 4
                // bytes per pixel.
                QCOMPARE(int(uint8_t(plane.bytes[plane.bytesPerRow * 2 + 4 * 4 + channel])),
                         expected[channel]);
            }
            return;
        }
        QCOMPARE(frame.planes.size(), std::size_t(3));
        QCOMPARE(frame.planes[1].bytesPerRow, 3);  // odd width rounds up
        // Chroma is halved both ways, so luma pixel (4, 2) maps to chroma (2, 1); each sample may
        // be off by one.
        QVERIFY(qAbs(byteAt(frame.planes[0], 4, 2) - expected[0]) <= 1);
        QVERIFY(qAbs(byteAt(frame.planes[1], 2, 1) - expected[1]) <= 1);
        QVERIFY(qAbs(byteAt(frame.planes[2], 2, 1) - expected[2]) <= 1);
    }

    // The preview is built before initialize and still picks up frames once the camera opens.
    void previewShowsTheFrameTurnedUpright() {
        QImage picture = solid(Qt::black, {4, 2});
        picture.setPixelColor(0, 0, Qt::red);  // top-left of the sensor
        auto controller = synthetic({.generator = SyntheticCameraController::still(picture)});
        std::unique_ptr<QWidget> preview(controller->buildPreview());
        awaitTask(controller->initialize());
        auto* shown = qobject_cast<CameraPreview*>(preview.get());
        QVERIFY(shown);
        QTRY_VERIFY(!shown->image().isNull());
        // A quarter turn clockwise puts the sensor's top-left at the top-right.
        QCOMPARE(shown->image().size(), QSize(2, 4));
        QCOMPARE(shown->image().pixelColor(1, 0), QColor(Qt::red));
    }

    // ManualClock drives the 100 ms frame timer.
    void frameTimerFollowsTheClockAndStopsOnDispose() {
        ManualClock clock;
        auto controller = synthetic({.frameIntervalMs = 100});
        int frames = 0;
        awaitTask(controller->initialize());
        controller->startImageStream([&](const CameraImage&) { ++frames; });
        QTRY_COMPARE(frames, 1);  // the first one comes at once
        clock.advance(300);
        // 300 ms more gives three ticks on top of the first frame.
        QCOMPARE(frames, 4);

        // dispose resets the value to its default and stops frames, and a disposed controller then
        // refuses to initialize again.
        awaitTask(controller->dispose());
        QVERIFY(controller->isDisposed());
        QCOMPARE(controller->value(), CameraValue{});
        clock.advance(300);
        // Lets any queued frame arrive before counting, so a late delivery would show.
        QCoreApplication::processEvents();
        QCOMPARE(frames, 4);
        const auto reopened = failureOf<CameraException>(controller->initialize());
        QVERIFY(reopened.has_value());
    }

    void initializeErrorIsThrown() {
        auto controller =
            synthetic({.initializeError = CameraException(QStringLiteral("CameraAccessDenied"),
                                                          QStringLiteral("denied"))});
        // The injected error surfaces with its code and leaves the camera uninitialized.
        const auto error = failureOf<CameraException>(controller->initialize());
        QVERIFY(error.has_value());
        QCOMPARE(error->code(), QStringLiteral("CameraAccessDenied"));
        QVERIFY(!controller->value().isInitialized);
    }

    void recordingWritesAFileInTheCaptureFolder() {
        auto controller = synthetic({});
        awaitTask(controller->initialize());
        // Recording needs prepare and then start after initialize, and a second start while
        // recording fails.
        awaitTask(controller->prepareForVideoRecording());
        awaitTask(controller->startVideoRecording());
        QVERIFY(controller->value().isRecordingVideo);
        QVERIFY(failureOf<CameraException>(controller->startVideoRecording()).has_value());

        const QString path = awaitTask(controller->stopVideoRecording());
        QVERIFY(!controller->value().isRecordingVideo);
        // The file's folder must be the capture folder, with both compared as absolute paths.
        QCOMPARE(QFileInfo(path).absolutePath(),
                 QFileInfo(CaptureFolder::path()).absoluteFilePath());
        QVERIFY(QFileInfo(path).size() > 0);
        // The recorded file reads as JPEG.
        QCOMPARE(QImageReader(path).format(), QByteArray("jpeg"));
        // The capture folder is readable by its owner but not by its group or others.
        QVERIFY(QFile(CaptureFolder::path()).permissions() & QFileDevice::ReadOwner);
        QVERIFY(!(QFile(CaptureFolder::path()).permissions() &
                  (QFileDevice::ReadOther | QFileDevice::ReadGroup)));
    }

    void recordingCallsNeedAnOpenCamera() {
        auto controller = synthetic({});
        // Starting before initialize fails, as does stopping when nothing is recording.
        QVERIFY(failureOf<CameraException>(controller->startVideoRecording()).has_value());
        awaitTask(controller->initialize());
        QVERIFY(failureOf<CameraException>(controller->stopVideoRecording()).has_value());
        // An injected recordingError makes start fail without setting isRecordingVideo.
        auto failing =
            synthetic({.recordingError = CameraException(QStringLiteral("videoRecordingFailed"),
                                                         QStringLiteral("x"))});
        awaitTask(failing->initialize());
        QVERIFY(failureOf<CameraException>(failing->startVideoRecording()).has_value());
        QVERIFY(!failing->value().isRecordingVideo);
    }

    // chromaStride is the bytesPerPixel of the last plane: 1 for planar chroma, 2 where U and V
    // are interleaved, and 4 for BGRA.
    void videoFramesConvertToPlanes_data() {
        QTest::addColumn<int>("pixelFormat");
        QTest::addColumn<int>("expectedFormat");
        QTest::addColumn<int>("planes");
        QTest::addColumn<int>("chromaStride");
        QTest::newRow("yuv420p") << int(QVideoFrameFormat::Format_YUV420P)
                                 << int(ImageFormatGroup::Yuv420) << 3 << 1;
        QTest::newRow("nv12") << int(QVideoFrameFormat::Format_NV12)
                              << int(ImageFormatGroup::Yuv420) << 3 << 2;
        QTest::newRow("nv21") << int(QVideoFrameFormat::Format_NV21)
                              << int(ImageFormatGroup::Yuv420) << 3 << 2;
        QTest::newRow("bgra") << int(QVideoFrameFormat::Format_BGRA8888)
                              << int(ImageFormatGroup::Bgra8888) << 1 << 4;
        QTest::newRow("rgbx through image")
            << int(QVideoFrameFormat::Format_RGBX8888) << int(ImageFormatGroup::Bgra8888) << 1 << 4;
    }

    void videoFramesConvertToPlanes() {
        QFETCH(int, pixelFormat);
        QFETCH(int, expectedFormat);
        QFETCH(int, planes);
        QFETCH(int, chromaStride);
        // A 4x4 frame, written through a mapping so that every plane has known bytes.
        QVideoFrame frame(QVideoFrameFormat({4, 4}, QVideoFrameFormat::PixelFormat(pixelFormat)));
        QVERIFY(frame.map(QVideoFrame::WriteOnly));
        // Every plane's byte i holds 10 * plane + i % 7, so each plane can be told apart.
        for (int plane = 0; plane < frame.planeCount(); ++plane) {
            for (int i = 0; i < frame.mappedBytes(plane); ++i) {
                frame.bits(plane)[i] = uchar(10 * plane + i % 7);
            }
        }
        frame.unmap();

        const CameraImage image = VideoFrameConverter::toCameraImage(frame);
        QCOMPARE(int(image.format), expectedFormat);
        QCOMPARE(image.width, 4);
        QCOMPARE(image.height, 4);
        // Both semi-planar formats come out as three planes, with the U and V planes stepping 2
        // bytes per sample.
        QCOMPARE(int(image.planes.size()), planes);
        QCOMPARE(image.planes.back().bytesPerPixel, std::optional<int>(chromaStride));
        if (pixelFormat == QVideoFrameFormat::Format_NV12) {
            // NV12 chroma interleaves U then V, so plane 1 starts at source byte 0 (value 10) and
            // plane 2 at byte 1 (value 11).
            QCOMPARE(uint8_t(image.planes[1].bytes[0]), uint8_t(10));  // U first
            QCOMPARE(uint8_t(image.planes[2].bytes[0]), uint8_t(11));
        }
        if (pixelFormat == QVideoFrameFormat::Format_NV21) {
            // NV21 interleaves V then U, so the U plane starts at value 11 and the V plane at 10.
            QCOMPARE(uint8_t(image.planes[1].bytes[0]), uint8_t(11));  // V first
            QCOMPARE(uint8_t(image.planes[2].bytes[0]), uint8_t(10));
        }
        if (pixelFormat == QVideoFrameFormat::Format_YUV420P) {
            // Planar YUV keeps the V plane as the third source plane: byte 1 there holds 10 * 2 +
            // 1.
            QCOMPARE(uint8_t(image.planes[2].bytes[1]), uint8_t(21));
        }
        if (pixelFormat == QVideoFrameFormat::Format_RGBX8888) {
            // Source bytes R=0, G=1, B=2 come out as B, G, R.
            QCOMPARE(uint8_t(image.planes[0].bytes[0]), uint8_t(2));
            QCOMPARE(uint8_t(image.planes[0].bytes[2]), uint8_t(0));
        }
    }
};

QTEST_MAIN(CameraControllerTest)
#include "camera_controller_test.moc"
