/*
 * Turns a card side into its text name.
 */
#include "analysis_kit/utils/validation_step.h"

namespace kit {

QString toString(ValidationStep step) {
    // Anything but CARDFRONT yields the CARDBACK text.
    return step == ValidationStep::CARDFRONT ? QStringLiteral("ValidationStep.CARDFRONT")
                                             : QStringLiteral("ValidationStep.CARDBACK");
}

}  // namespace kit
