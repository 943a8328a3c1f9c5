#pragma once

#include <vector>

#include "analysis_kit/ai_service/models/anchor.h"
#include "analysis_kit/ai_service/models/detection.h"
#include "analysis_kit/ai_service/models/options_face.h"

namespace kit {

// Scores every box (clipped logits through the sigmoid) and decodes those that reach the minimum
// score, in box order. Boxes beyond the shortest of the three inputs are not read.
std::vector<Detection> process(const OptionsFace& options, const std::vector<double>& rawScores,
                               const std::vector<double>& rawBoxes,
                               const std::vector<Anchor>& anchors);

std::vector<Detection> convertToDetections(const std::vector<double>& rawBoxes,
                                           const std::vector<Anchor>& anchors,
                                           const std::vector<double>& scores,
                                           const OptionsFace& options);

// Box i as top, left, bottom, right followed by x and y of each keypoint, as fractions of the
// model input.
std::vector<double> decodeBox(const std::vector<double>& rawBoxes, int i,
                              const std::vector<Anchor>& anchors, const OptionsFace& options);

}  // namespace kit
