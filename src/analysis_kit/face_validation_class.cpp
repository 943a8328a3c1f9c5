/*
 * Maps each face result to the name the callbacks carry, an English message, a Vietnamese message
 * and a qualified string. The four occlusion results share one message in each language, tested
 * before the switch. Results without a case of their own fall to a catch-all text.
 */
#include "analysis_kit/face_validation_class.h"

namespace kit {

namespace {

using C = FaceValidationClass;

// These are the four results that share the obstruction message in both languages.
bool isOcclusion(C value) {
    return value == C::HAND || value == C::MASK || value == C::SUNGLASSES || value == C::COVER;
}

}  // namespace

QString FaceValidationClassExt::name(FaceValidationClass value) {
    // Every enumerator has a case. INVALID breaks out to the shared return, and a value outside
    // the enum also reads INVALID.
    switch (value) {
        case C::VALID:
            return QStringLiteral("VALID");
        case C::HAND:
            return QStringLiteral("HAND");
        case C::MASK:
            return QStringLiteral("MASK");
        case C::SUNGLASSES:
            return QStringLiteral("SUNGLASSES");
        case C::COVER:
            return QStringLiteral("COVER");
        case C::NO_FACE:
            return QStringLiteral("NO_FACE");
        case C::SMALL_FACE:
            return QStringLiteral("SMALL_FACE");
        case C::BIG_FACE:
            return QStringLiteral("BIG_FACE");
        case C::TWO_FACE:
            return QStringLiteral("TWO_FACE");
        case C::NO_FACE_FRONT:
            return QStringLiteral("NO_FACE_FRONT");
        case C::NO_FACE_RIGHT:
            return QStringLiteral("NO_FACE_RIGHT");
        case C::NO_FACE_LEFT:
            return QStringLiteral("NO_FACE_LEFT");
        case C::MISS_TRACKING_FACE:
            return QStringLiteral("MISS_TRACKING_FACE");
        case C::DEEPFAKE:
            return QStringLiteral("DEEPFAKE");
        case C::CLOSE_EYES:
            return QStringLiteral("CLOSE_EYES");
        case C::INVALID:
            break;
    }
    return QStringLiteral("INVALID");
}

// The detection callback carries this English text. Occlusion results are tested first because
// they share one message.
QString FaceValidationClassExt::enMessage(FaceValidationClass value) {
    if (isOcclusion(value)) {
        return QStringLiteral("Make sure your face is unobstructed");
    }
    // Occlusion results never reach this switch. DEEPFAKE and CLOSE_EYES share one text, and
    // INVALID or any unlisted value reaches the final return.
    switch (value) {
        case C::VALID:
            return QStringLiteral("Valid Face");
        case C::NO_FACE:
            return QStringLiteral("No face detected");
        case C::SMALL_FACE:
            return QStringLiteral("Please move your face closer to the oval");
        case C::BIG_FACE:
            return QStringLiteral("Please move your face further from the oval");
        case C::TWO_FACE:
            return QStringLiteral("Make sure there is only 1 face in the frame");
        case C::NO_FACE_FRONT:
            return QStringLiteral("Keep your face traight");
        case C::NO_FACE_RIGHT:
            return QStringLiteral("Turn right");
        case C::NO_FACE_LEFT:
            return QStringLiteral("Turn left");
        case C::MISS_TRACKING_FACE:
            return QStringLiteral("Please keep your face within the oval");
        case C::DEEPFAKE:
        case C::CLOSE_EYES:
            return QStringLiteral("Invalid Face");
        default:
            break;
    }
    return QStringLiteral("InValid Face");
}

// The liveness callback carries this Vietnamese text.
QString FaceValidationClassExt::vnMessage(FaceValidationClass value) {
    if (isOcclusion(value)) {
        return QStringLiteral("Đảm bảo khuôn mặt không bị che khuất ");
    }
    // This switch has the same cases as enMessage. INVALID and unlisted values get the final text,
    // which is not the DEEPFAKE text.
    switch (value) {
        case C::VALID:
            return QStringLiteral("Khuôn mặt hợp lệ");
        case C::NO_FACE:
            return QStringLiteral("Không xác định được khuôn mặt");
        case C::SMALL_FACE:
            return QStringLiteral("Đưa mặt lại gần khung chụp");
        case C::BIG_FACE:
            return QStringLiteral("Đưa mặt ra xa khung chụp");
        case C::TWO_FACE:
            return QStringLiteral("Đảm bảo chỉ có 1 khuôn mặt trong khung hình");
        case C::NO_FACE_FRONT:
            return QStringLiteral("Giữ thẳng khuôn mặt");
        case C::NO_FACE_RIGHT:
            return QStringLiteral("Quay phải");
        case C::NO_FACE_LEFT:
            return QStringLiteral("Quay trái");
        case C::MISS_TRACKING_FACE:
            return QStringLiteral("Giữ khuôn mặt trong khung chụp");
        case C::DEEPFAKE:
        case C::CLOSE_EYES:
            return QStringLiteral("Khuôn mặt không hợp lệ");
        default:
            break;
    }
    return QStringLiteral("Không tồn tại");
}

// For example, TWO_FACE gives FaceValidationClass.TWO_FACE, and INVALID or any out-of-range value
// gives FaceValidationClass.INVALID.
QString FaceValidationClassExt::toString(FaceValidationClass value) {
    return QStringLiteral("FaceValidationClass.") + name(value);
}

}  // namespace kit
