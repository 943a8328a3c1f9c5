#pragma once

#include "analysis_kit/ai_service/models/anchor_option.h"
#include "analysis_kit/ai_service/models/options_face.h"

namespace kit {

// Finds faces with the single-shot face model (896 boxes on a 256 x 256 input).
class Detector {
public:
    static const OptionsFace options;
    static const AnchorOption anchors;
};

}  // namespace kit
