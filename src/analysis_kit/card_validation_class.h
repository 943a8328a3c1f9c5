#pragma once

#include <QString>

namespace kit {

// The card classes; the index of a value is the position of its score in the card model's
// output. invalid_SIDE is never a model output: the side rule sets it.
enum class CardValidationClass {
    invalid_background,
    valid_front_CCCD,
    valid_back_CCCD,
    valid_front_CMND,
    valid_back_CMND,
    invalid_hand_cover_CCCD_front,
    invalid_hand_cover_CCCD_back,
    invalid_cut_edge_CCCD_front,
    invalid_cut_edge_CCCD_back,
    invalid_spotlight_CCCD_front,
    invalid_spotlight_CCCD_back,
    invalid_hand_cover_CMND_front,
    invalid_hand_cover_CMND_back,
    invalid_cut_edge_CMND_front,
    invalid_cut_edge_CMND_back,
    invalid_spotlight_CMND_front,
    invalid_spotlight_CMND_back,
    valid_front_chip,
    valid_back_chip,
    invalid_spotlight_CHIP_front,
    invalid_spotlight_CHIP_back,
    invalid_hand_cover_CHIP_front,
    invalid_hand_cover_CHIP_back,
    invalid_cut_edge_CHIP_front,
    invalid_cut_edge_CHIP_back,
    valid_PASSPORT,
    invalid_SIDE,
};

class CardValidationClassExt {
public:
    static constexpr int kModelClasses = 26;

    static QString name(CardValidationClass value);
    // The kit's Vietnamese wording of a class.
    static QString message(CardValidationClass value);
    // "CardValidationClass." followed by the name.
    static QString toString(CardValidationClass value);
};

}  // namespace kit
