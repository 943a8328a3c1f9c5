/*
 * Turns models built in memory by tflitegen::TestModels into QByteArrays, and reads the model
 * files found under EKYC_TEST_MODELS_DIR.
 */
#include "generated_models.h"

#include <QFile>
#include <stdexcept>

#include "test_models.h"

using tflitegen::TestModels;

QByteArray GeneratedModels::faceDetector(int anchor, const std::array<float, 16>& box, float score,
                                         float otherScores) {
    return bytes(TestModels::faceDetectorWithOneFace(anchor, box, score, otherScores));
}

QByteArray GeneratedModels::faceDetector(const std::vector<float>& boxes,
                                         const std::vector<float>& scores) {
    return bytes(TestModels::faceDetector(boxes, scores));
}

QString GeneratedModels::path(const QString& fileName) {
    // The directory macro is a string literal that the preprocessor joins with "/"; fileName is
    // appended unchanged.
    return QStringLiteral(EKYC_TEST_MODELS_DIR "/") + fileName;
}

QByteArray GeneratedModels::file(const QString& fileName) {
    QFile file(path(fileName));
    // A missing file throws instead of yielding empty bytes, so the test stops with the file's
    // path in the message.
    if (!file.open(QIODevice::ReadOnly)) {
        throw std::runtime_error("missing generated model " + file.fileName().toStdString());
    }
    return file.readAll();
}

QByteArray GeneratedModels::bytes(const std::vector<uint8_t>& model) {
    return QByteArray(reinterpret_cast<const char*>(model.data()),
                      static_cast<qsizetype>(model.size()));
}
