#pragma once

#include <QString>

namespace kit {

// Face results; the pipeline produces VALID to COVER, NO_FACE, SMALL_FACE and TWO_FACE.
enum class FaceValidationClass {
    VALID,
    HAND,
    MASK,
    SUNGLASSES,
    COVER,
    INVALID,
    NO_FACE,
    SMALL_FACE,
    BIG_FACE,
    TWO_FACE,
    NO_FACE_FRONT,
    NO_FACE_RIGHT,
    NO_FACE_LEFT,
    MISS_TRACKING_FACE,
    DEEPFAKE,
    CLOSE_EYES,
};

// The texts of a face result: the name the callbacks carry, the English text of the detection
// callback and the Vietnamese text of the liveness callback.
class FaceValidationClassExt {
public:
    static QString name(FaceValidationClass value);
    static QString enMessage(FaceValidationClass value);
    static QString vnMessage(FaceValidationClass value);
    // "FaceValidationClass." followed by the name.
    static QString toString(FaceValidationClass value);
};

}  // namespace kit
