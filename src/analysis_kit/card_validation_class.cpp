/*
 * Text forms of the card classes. A name table is indexed by the enum's numeric value. Vietnamese
 * messages are chosen per class, with prefix matching on the name for the invalid groups. A
 * qualified string form is built from the name.
 */
#include "analysis_kit/card_validation_class.h"

#include <array>

namespace kit {

namespace {

// The order must match the enum exactly, because name indexes this array by the numeric value. Its
// 27 entries cover the 26 model classes plus invalid_SIDE.
const std::array<const char*, 27> kNames = {
    "invalid_background",
    "valid_front_CCCD",
    "valid_back_CCCD",
    "valid_front_CMND",
    "valid_back_CMND",
    "invalid_hand_cover_CCCD_front",
    "invalid_hand_cover_CCCD_back",
    "invalid_cut_edge_CCCD_front",
    "invalid_cut_edge_CCCD_back",
    "invalid_spotlight_CCCD_front",
    "invalid_spotlight_CCCD_back",
    "invalid_hand_cover_CMND_front",
    "invalid_hand_cover_CMND_back",
    "invalid_cut_edge_CMND_front",
    "invalid_cut_edge_CMND_back",
    "invalid_spotlight_CMND_front",
    "invalid_spotlight_CMND_back",
    "valid_front_chip",
    "valid_back_chip",
    "invalid_spotlight_CHIP_front",
    "invalid_spotlight_CHIP_back",
    "invalid_hand_cover_CHIP_front",
    "invalid_hand_cover_CHIP_back",
    "invalid_cut_edge_CHIP_front",
    "invalid_cut_edge_CHIP_back",
    "valid_PASSPORT",
    "invalid_SIDE",
};

}  // namespace

QString CardValidationClassExt::name(CardValidationClass value) {
    // at throws std::out_of_range for a value outside the table instead of reading past it.
    return QString::fromLatin1(kNames.at(static_cast<std::size_t>(value)));
}

// Valid classes and invalid_SIDE get their own text. Every other class falls through to the prefix
// checks below.
QString CardValidationClassExt::message(CardValidationClass value) {
    using C = CardValidationClass;
    switch (value) {
        case C::valid_front_CCCD:
            return QStringLiteral("Mặt trước CCCD hợp lệ");
        case C::valid_front_CMND:
            return QStringLiteral("Mặt trước CMND hợp lệ");
        case C::valid_front_chip:
            return QStringLiteral("Mặt trước CCCD găn chíp hợp lệ");
        case C::valid_back_CCCD:
            return QStringLiteral("Mặt sau CCCD hợp lệ");
        case C::valid_back_chip:
            return QStringLiteral("Mặt sau CCCD găn chíp hợp lệ");
        case C::valid_back_CMND:
            return QStringLiteral("Mặt sau CMND hợp lệ");
        case C::valid_PASSPORT:
            return QStringLiteral("Hộ chiếu hợp lệ");
        case C::invalid_SIDE:
            return QStringLiteral("Hãy sử dụng đúng mặt thẻ");
        default:
            break;
    }
    // The hand-cover and spotlight classes of every card kind share one message. For example,
    // invalid_spotlight_CHIP_back matches the second prefix.
    if (name(value).startsWith(QLatin1String("invalid_hand_cover_")) ||
        name(value).startsWith(QLatin1String("invalid_spotlight_"))) {
        return QStringLiteral("Tránh để thẻ bị chói sáng hoặc che khuất thông tin");
    }
    // invalid_background and the cut-edge classes
    return QStringLiteral("Hãy đặt thẻ bên trong khung chụp");
}

// For example, valid_PASSPORT reads CardValidationClass.valid_PASSPORT.
QString CardValidationClassExt::toString(CardValidationClass value) {
    return QStringLiteral("CardValidationClass.") + name(value);
}

}  // namespace kit
