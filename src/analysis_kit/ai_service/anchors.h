#pragma once

#include <vector>

#include "analysis_kit/ai_service/models/anchor.h"
#include "analysis_kit/ai_service/models/anchor_option.h"

namespace kit {

// The detector's anchors, row by row per layer group; anchor i belongs to output box i.
// Empty when the strides do not match the layer count.
std::vector<Anchor> getAnchors(const AnchorOption& options);

}  // namespace kit
