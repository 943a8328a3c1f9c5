#pragma once

#include <QString>

namespace kit {

// The card side that the card entry accepts.
enum class ValidationStep { CARDFRONT, CARDBACK };

// "ValidationStep." followed by the value name.
QString toString(ValidationStep step);

}  // namespace kit
