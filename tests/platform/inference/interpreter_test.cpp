/*
 * Tests the TensorFlow Lite interpreter wrapper against models built in memory. It covers tensor
 * descriptions, scores against a softmax worked out here, the fallback when the XNNPACK delegate
 * cannot be used, and loading from assets. It also covers errors for bad models and libraries,
 * lookup by address, and use from two threads. The helper classify holds the interpreter's
 * exclusive lock across copy-in, invoke and copy-out, which is what lets two threads share one
 * interpreter. Scores are compared with near, which allows 1e-5 per entry.
 */
#include <QScopeGuard>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <thread>

#include <dlfcn.h>

#include "platform/inference/interpreter.h"
#include "platform/inference/tf_lite_library.h"
#include "platform/inference/xnn_pack_delegate.h"
#include "support/generated_models.h"
#include "support/log_capture.h"
#include "support/test_asset_bundle.h"
#include "test_models.h"

using platform::Interpreter;
using platform::InterpreterError;
using platform::TensorType;
using platform::TfLiteLibrary;
using platform::XnnPackDelegate;

namespace {

// Builds a size x size image of interleaved float RGB, every pixel the same, matching an input of
// shape 1 x size x size x 3.
std::vector<float> uniformImage(int size, float r, float g, float b) {
    std::vector<float> pixels(std::size_t(size) * size * 3);
    for (std::size_t i = 0; i < pixels.size(); i += 3) {
        pixels[i] = r;
        pixels[i + 1] = g;
        pixels[i + 2] = b;
    }
    return pixels;
}

// Softmax of the colour classifier's logits: 0.1 x the colour at its class, zero elsewhere.
std::vector<float> expectedCardScores(float r, float g, float b) {
    // Classes 1, 2 and 25 of the 26 carry the red, green and blue terms. For (30, 12, 20) the
    // logits there are 3, 1.2 and 2, and 0 at the other 23.
    std::vector<double> logits(26, 0.0);
    logits[1] = 0.1 * r;
    logits[2] = 0.1 * g;
    logits[25] = 0.1 * b;
    // Summed and divided in double; each score is narrowed to float only when stored.
    double sum = 0;
    for (double l : logits) {
        sum += std::exp(l);
    }
    std::vector<float> scores;
    for (double l : logits) {
        scores.push_back(static_cast<float>(std::exp(l) / sum));
    }
    return scores;
}

std::vector<float> classify(Interpreter& interpreter, float r, float g, float b) {
    const auto input = uniformImage(224, r, g, b);
    std::vector<float> scores(26);
    // The lock is held until return, so another thread cannot write its input between this copy-in
    // and the copy-out.
    auto lock = interpreter.exclusiveUse();
    // Sizes are in bytes; a size not matching the tensor throws, as refusesBuffersOfTheWrongSize
    // shows.
    interpreter.copyToInput(0, input.data(), input.size() * sizeof(float));
    interpreter.invoke();
    interpreter.copyFromOutput(0, scores.data(), scores.size() * sizeof(float));
    return scores;
}

bool near(const std::vector<float>& actual, const std::vector<float>& expected) {
    // A length mismatch fails outright instead of comparing a prefix.
    if (actual.size() != expected.size()) {
        return false;
    }
    for (std::size_t i = 0; i < actual.size(); ++i) {
        if (std::abs(actual[i] - expected[i]) > 1e-5f) {
            return false;
        }
    }
    return true;
}

}  // namespace

class InterpreterTest : public QObject {
    Q_OBJECT

private slots:
    void describesTensorsInModelOrder() {
        // The arguments place a chosen score and box at one anchor, as
        // detectorGivesItsChosenConstants uses; here only the tensor layout is checked.
        auto interpreter = Interpreter::fromBuffer(GeneratedModels::faceDetector(3, {}, 1.0f));
        QCOMPARE(interpreter->inputCount(), 1);
        QCOMPARE(interpreter->outputCount(), 2);
        const auto input = interpreter->inputTensor(0);
        QCOMPARE(input.type, TensorType::Float32);
        QCOMPARE(input.shape, (std::vector<int>{1, 256, 256, 3}));
        // Byte size is the element count times 4 bytes per Float32: 256 * 256 * 3 * 4 = 786432.
        QCOMPARE(input.byteSize, std::size_t(256 * 256 * 3 * 4));
        QCOMPARE(interpreter->outputTensor(0).shape, (std::vector<int>{1, 896, 16}));
        QCOMPARE(interpreter->outputTensor(0).name, QString("regressors"));
        QCOMPARE(interpreter->outputTensor(1).shape, (std::vector<int>{1, 896, 1}));
        // An output index past the last one throws rather than giving an empty description.
        QVERIFY_THROWS_EXCEPTION(InterpreterError, interpreter->outputTensor(2));
    }

    void runsAGeneratedClassifier() {
        auto interpreter = Interpreter::fromBuffer(GeneratedModels::cardClassifier());
        QCOMPARE(interpreter->inputTensor(0).shape, (std::vector<int>{1, 224, 224, 3}));
        QCOMPARE(interpreter->outputTensor(0).shape, (std::vector<int>{1, 26}));
        // Two runs with different colours on one interpreter show that the second input fully
        // replaces the first.
        QVERIFY(near(classify(*interpreter, 30, 12, 20), expectedCardScores(30, 12, 20)));
        QVERIFY(near(classify(*interpreter, 0, 0, 50), expectedCardScores(0, 0, 50)));
    }

    // A library without the XNNPACK functions, or of a version whose delegate options are not
    // known here, runs the models on its own kernels, to the same results, and says so once.
    void withoutAUsableXnnPackTheModelRunsWithoutIt_data() {
        QTest::addColumn<QString>("library");
        QTest::addColumn<QString>("version");
        QTest::addColumn<bool>("available");
        QTest::addColumn<QString>("logged");
        QTest::newRow("the loaded library") << "tflite"
                                            << "2.9.0" << true << "";
        QTest::newRow("a library lacking the functions")
            << "libm.so.6"
            << "2.9.0" << false
            << "TensorFlow Lite 2.9.0 has no XNNPACK delegate, models run without it";
        QTest::newRow("only one of the two")
            << "create only"
            << "2.9.0" << false
            << "TensorFlow Lite 2.9.0 has no XNNPACK delegate, models run without it";
        QTest::newRow("a version of another options layout")
            << "tflite"
            << "2.14.0" << false
            << "TensorFlow Lite 2.14.0: options of the XNNPACK delegate not known, models run "
               "without it";
        QTest::newRow("a look-alike version") << "tflite"
                                              << "2.90.1" << false
                                              << "TensorFlow Lite 2.90.1: options of the XNNPACK "
                                                 "delegate not known, models run without it";
    }

    void withoutAUsableXnnPackTheModelRunsWithoutIt() {
        QFETCH(QString, library);
        QFETCH(QString, version);
        QFETCH(bool, available);
        QFETCH(QString, logged);
        // A row naming a file starting with lib takes a library already in the process through
        // RTLD_NOLOAD. That flag opens nothing new and gives null when the library is absent,
        // which the next check rejects.
        void* other = library.startsWith("lib")
                          ? dlopen(library.toLatin1().constData(), RTLD_LAZY | RTLD_NOLOAD)
                          : nullptr;
        if (library.startsWith("lib")) {
            QVERIFY(other);
        }
        // The build's library must resolve the create function. Only then can the other rows fail
        // through their altered lookup rather than through the library itself.
        const XnnPackDelegate::Lookup loaded = XnnPackDelegate::loadedLibraryLookup();
        QVERIFY(loaded("TfLiteXNNPackDelegateCreate"));
        XnnPackDelegate::Lookup lookup = loaded;
        if (other) {
            lookup = [other](const char* name) { return dlsym(other, name); };
        } else if (library == "create only") {
            // Only names ending in Create resolve, so the library has one of the two delegate
            // functions, which must count as having none.
            lookup = [loaded](const char* name) {
                return QByteArray(name).endsWith("Create") ? loaded(name) : nullptr;
            };
        }

        LogCapture log;
        // The version string decides whether the delegate options are known. 2.14.0 and 2.90.1 are
        // refused with every function present, so a version beginning with the text 2.9 is not
        // taken for 2.9.0.
        const XnnPackDelegate delegate(lookup, version);
        QCOMPARE(delegate.isAvailable(), available);
        // The reason is logged once, when the delegate is made, and nothing is logged when it is
        // usable.
        QCOMPARE(log.lines(), logged.isEmpty() ? QStringList() : QStringList{logged});
        // The interpreter is still made with the unusable delegate, and must give the same scores
        // as with XNNPACK.
        auto interpreter = Interpreter::fromBuffer(GeneratedModels::cardClassifier(), {}, delegate);
        QVERIFY(near(classify(*interpreter, 30, 12, 20), expectedCardScores(30, 12, 20)));
        // Still at most one line after a full run, so making and running the interpreter logs
        // nothing more.
        QCOMPARE(log.lines().size(), logged.isEmpty() ? 0 : 1);
    }

    void detectorGivesItsChosenConstants() {
        std::array<float, 16> box{};
        for (int i = 0; i < 16; ++i) {
            // Values run from -3.5 to 11.5 in steps of 1, so each of the 16 box coordinates
            // differs and a shifted or reordered read shows.
            box[i] = float(i) - 3.5f;
        }
        // Puts this box and score 4.25 at anchor 700 of 896. The other anchors are expected to
        // read score -100 and zero boxes.
        auto interpreter = Interpreter::fromBuffer(GeneratedModels::faceDetector(700, box, 4.25f));
        const auto input = uniformImage(256, 0.3f, -0.2f, 0.9f);
        interpreter->copyToInput(0, input.data(), input.size() * sizeof(float));
        interpreter->invoke();
        std::vector<float> boxes(896 * 16);
        std::vector<float> scores(896);
        interpreter->copyFromOutput(0, boxes.data(), boxes.size() * sizeof(float));
        interpreter->copyFromOutput(1, scores.data(), scores.size() * sizeof(float));
        // Neighbours 699 and 701 are checked too, so an anchor off by one fails.
        QCOMPARE(scores[700], 4.25f);
        QCOMPARE(scores[699], -100.0f);
        QCOMPARE(scores[701], -100.0f);
        for (int i = 0; i < 16; ++i) {
            // Anchor 700's box starts at 700 * 16 = 11200 in the flat 1 x 896 x 16 output.
            QCOMPARE(boxes[700 * 16 + i], box[i]);
        }
        QCOMPARE(boxes[699 * 16 + 15], 0.0f);
        QCOMPARE(boxes[701 * 16], 0.0f);
    }

    void runsTheBenchmarkSizedModels() {
        auto classifier = Interpreter::fromBuffer(GeneratedModels::mobileNetV2Classifier());
        QCOMPARE(classifier->outputTensor(0).shape, (std::vector<int>{1, 26}));
        // These larger models have no worked result, so the check is only that every score is
        // finite and they sum to 1 within 1e-4.
        const auto scores = classify(*classifier, 120, 60, 200);
        float sum = 0;
        for (float s : scores) {
            QVERIFY(std::isfinite(s));
            sum += s;
        }
        QVERIFY(std::abs(sum - 1.0f) < 1e-4f);

        auto detector = Interpreter::fromBuffer(GeneratedModels::blazeFaceDetector());
        QCOMPARE(detector->outputTensor(0).shape, (std::vector<int>{1, 896, 16}));
        QCOMPARE(detector->outputTensor(1).shape, (std::vector<int>{1, 896, 1}));
        const auto input = uniformImage(256, 0.5f, -0.5f, 0.1f);
        detector->copyToInput(0, input.data(), input.size() * sizeof(float));
        detector->invoke();
        std::vector<float> raw(896);
        detector->copyFromOutput(1, raw.data(), raw.size() * sizeof(float));
        // For the detector only the raw scores' finiteness is checked.
        QVERIFY(std::all_of(raw.begin(), raw.end(), [](float v) { return std::isfinite(v); }));
    }

    void refusesBuffersOfTheWrongSize() {
        auto interpreter = Interpreter::fromBuffer(GeneratedModels::cardClassifier());
        // Ten floats, 40 bytes, fit neither the 224 x 224 x 3 input nor the 26-score output. Index
        // 1 is past the only input.
        std::vector<float> small(10);
        QVERIFY_THROWS_EXCEPTION(InterpreterError,
                                 interpreter->copyToInput(0, small.data(), small.size() * 4));
        QVERIFY_THROWS_EXCEPTION(InterpreterError,
                                 interpreter->copyFromOutput(0, small.data(), small.size() * 4));
        QVERIFY_THROWS_EXCEPTION(InterpreterError,
                                 interpreter->copyToInput(1, small.data(), small.size() * 4));
    }

    void loadsFromTheAssets() {
        TestAssetBundle bundle;
        bundle.install("models/card.tflite", GeneratedModels::cardClassifier());
        // The asset key is resolved inside the bundle installed above, and the model must give the
        // reference scores.
        auto interpreter = Interpreter::fromAsset("models/card.tflite");
        QVERIFY(near(classify(*interpreter, 80, 0, 0), expectedCardScores(80, 0, 0)));
    }

    void badModelsGiveTheLoadError_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("asset");
        QTest::addColumn<QString>("errorPart");
        const QByteArray model = GeneratedModels::cardClassifier();
        // For a missing file the message must name the asset path under assets/. For files that
        // exist but do not load, errorPart is empty and only a non-empty message is required.
        QTest::newRow("missing file") << QByteArray() << "models/absent.tflite"
                                      << "assets/models/absent.tflite";
        QTest::newRow("empty file") << QByteArray("") << "models/m.tflite"
                                    << "";
        QTest::newRow("not a model") << QByteArray(4096, '\x5a') << "models/m.tflite"
                                     << "";
        QTest::newRow("truncated model") << model.left(model.size() / 2) << "models/m.tflite"
                                         << "";
        // The message is expected to carry the key joined under assets/ as written, with the ..
        // kept.
        QTest::newRow("key leaving the bundle") << QByteArray() << "../secret.tflite"
                                                << "assets/../secret.tflite";
    }

    void badModelsGiveTheLoadError() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, asset);
        QFETCH(QString, errorPart);
        TestAssetBundle bundle;
        // A null array means no file. The empty row's QByteArray("") is not null, so it installs a
        // zero-length file.
        if (!bytes.isNull()) {
            bundle.install(asset, bytes);
        }
        try {
            // The returned interpreter is discarded; reaching QFAIL means no error was thrown.
            Interpreter::fromAsset(asset);
            QFAIL("the model loaded");
        } catch (const InterpreterError& error) {
            QVERIFY(!QString(error.what()).isEmpty());
            QVERIFY2(QString(error.what()).contains(errorPart), error.what());
        }
    }

    void aLibraryLackingAFunctionIsRefusedAtLoad_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("refusal");
        // An empty file name means the build's own library. An empty refusal means the library
        // must be accepted; otherwise it is the start of the expected message.
        QTest::newRow("the build's library") << QString() << QString();
        QTest::newRow("a stand-in with every function") << TF_LITE_WHOLE << QString();
        QTest::newRow("a stand-in lacking one")
            << TF_LITE_LACKING_INVOKE
            << QStringLiteral("TensorFlow Lite at %1 lacks TfLiteInterpreterInvoke")
                   .arg(TF_LITE_LACKING_INVOKE);
        // A path that cannot be opened fails with the load message naming the path.
        QTest::newRow("no library") << "/nonexistent/libtensorflowlite_c.so"
                                    << "Cannot load TensorFlow Lite: /nonexistent/";
    }

    // Refused when the model is made, every time, and the models made before go on running.
    void aLibraryLackingAFunctionIsRefusedAtLoad() {
        QFETCH(QString, file);
        QFETCH(QString, refusal);
        // Made before the library is swapped, then run at the end to show that the swap and any
        // refusal leave it working.
        auto before = Interpreter::fromBuffer(GeneratedModels::cardClassifier());
        TfLiteLibrary::useFile(file);
        // Puts the default library back even when a check fails, so later tests do not run against
        // a refused library.
        const auto restore = qScopeGuard([] { TfLiteLibrary::useFile({}); });
        // Two attempts, so the second load must give the same acceptance or the same refusal as
        // the first.
        for (int attempt = 0; attempt < 2; ++attempt) {
            try {
                const TfLiteLibrary& library = TfLiteLibrary::loaded();
                QVERIFY2(refusal.isEmpty(), "the library was taken");
                // An accepted library must have its functions resolved, Invoke among them.
                QVERIFY(library.TfLiteInterpreterInvoke);
                // Only the build's library really runs a model; the other accepted file only has
                // empty stubs.
                if (file.isEmpty()) {
                    QVERIFY(Interpreter::fromBuffer(GeneratedModels::cardClassifier()));
                }
            } catch (const InterpreterError& error) {
                QVERIFY2(!refusal.isEmpty() && QString(error.what()).startsWith(refusal),
                         error.what());
                // After a refusal, making a model must throw too rather than reach the missing
                // function.
                QVERIFY_THROWS_EXCEPTION(
                    InterpreterError, Interpreter::fromBuffer(GeneratedModels::cardClassifier()));
            }
        }
        QVERIFY(near(classify(*before, 30, 12, 20), expectedCardScores(30, 12, 20)));
    }

    void attachesOnlyToLiveInterpreters() {
        auto interpreter = Interpreter::fromBuffer(GeneratedModels::cardClassifier());
        const auto address = interpreter->address();
        // An address maps back to its interpreter while it lives. After reset, and for 0,
        // fromAddress gives null.
        QCOMPARE(Interpreter::fromAddress(address), interpreter.get());
        interpreter.reset();
        QCOMPARE(Interpreter::fromAddress(address), nullptr);
        QCOMPARE(Interpreter::fromAddress(0), nullptr);
    }

    void keepsTheOptionsItWasMadeWith() {
        auto interpreter =
            Interpreter::fromBuffer(GeneratedModels::cardClassifier(), {.useGpuDelegate = true});
        // The option is kept as asked, and the scores must still match the reference.
        QVERIFY(interpreter->options().useGpuDelegate);
        QVERIFY(near(classify(*interpreter, 5, 6, 7), expectedCardScores(5, 6, 7)));
    }

    void workersRunTheirOwnInterpretersAtOnce() {
        // Made here, used by the workers through their addresses only.
        auto red = Interpreter::fromBuffer(GeneratedModels::cardClassifier());
        auto blue = Interpreter::fromBuffer(GeneratedModels::cardClassifier());
        std::atomic<int> wrong{0};
        // Each worker finds its interpreter from the integer address alone and counts a null
        // result as wrong, like any score off the reference.
        auto work = [&wrong](std::uintptr_t address, float r, float b) {
            Interpreter* interpreter = Interpreter::fromAddress(address);
            const auto expected = expectedCardScores(r, 0, b);
            for (int i = 0; i < 40; ++i) {
                if (!interpreter || !near(classify(*interpreter, r, 0, b), expected)) {
                    ++wrong;
                }
            }
        };
        // The two workers classify different colours, so a mixup between the interpreters would
        // show as the other's scores.
        std::thread first(work, red->address(), 90.0f, 0.0f);
        std::thread second(work, blue->address(), 0.0f, 70.0f);
        first.join();
        second.join();
        QCOMPARE(wrong.load(), 0);
    }

    void sharedInterpreterServesOneRequestAtATime() {
        auto shared = Interpreter::fromBuffer(GeneratedModels::cardClassifier());
        std::atomic<int> wrong{0};
        // Both threads use one interpreter with no lock of their own. Only the lock inside
        // classify keeps one thread's input from being run or read by the other.
        auto work = [&](float r, float g) {
            const auto expected = expectedCardScores(r, g, 0);
            for (int i = 0; i < 40; ++i) {
                if (!near(classify(*shared, r, g, 0), expected)) {
                    ++wrong;
                }
            }
        };
        // Red-only against green-only inputs make any interleaving of copy-in, invoke and copy-out
        // give wrong scores.
        std::thread first(work, 60.0f, 0.0f);
        std::thread second(work, 0.0f, 60.0f);
        first.join();
        second.join();
        QCOMPARE(wrong.load(), 0);
    }
};

QTEST_MAIN(InterpreterTest)
#include "interpreter_test.moc"
