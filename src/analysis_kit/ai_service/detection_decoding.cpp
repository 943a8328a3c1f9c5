/*
 * Turns the face model's raw outputs into scored detections. process bounds the box count with
 * usableBoxCount and takes each box's best sigmoid score across classes. It passes the scores to
 * convertToDetections, which skips boxes under minScore and decodes the rest through decodeBox
 * relative to their anchors. Coordinates come out as fractions of the model input; overlap
 * suppression is left to the caller.
 */
#include "analysis_kit/ai_service/detection_decoding.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace kit {

namespace {

std::size_t usableBoxCount(const OptionsFace& options, const std::vector<double>& rawScores,
                           const std::vector<double>& rawBoxes,
                           const std::vector<Anchor>& anchors) {
    // A negative boxCount counts as zero. The smallest of boxCount, the anchor count and what each
    // flat array can hold wins: 896 boxes of 16 values need 14336 box values.
    std::size_t count = static_cast<std::size_t>(std::max(options.boxCount, 0));
    count = std::min(count, anchors.size());
    // A zero class or value count skips its bound rather than divide by zero.
    if (options.classCount > 0) {
        count = std::min(count, rawScores.size() / options.classCount);
    }
    if (options.valuesPerBox > 0) {
        count = std::min(count, rawBoxes.size() / options.valuesPerBox);
    }
    return count;
}

double clippedSigmoid(double raw, double clip) {
    // A NaN passes the clip unchanged and stays NaN.
    if (raw < -clip) {
        raw = -clip;
    } else if (raw > clip) {
        raw = clip;
    }
    // Clipping to ±clip keeps exp in range: with clip 100, a raw 500 scores as 1 / (1 + e^-100).
    return 1.0 / (1.0 + std::exp(-raw));
}

}  // namespace

std::vector<Detection> process(const OptionsFace& options, const std::vector<double>& rawScores,
                               const std::vector<double>& rawBoxes,
                               const std::vector<Anchor>& anchors) {
    const std::size_t count = usableBoxCount(options, rawScores, rawBoxes, anchors);
    std::vector<double> scores(count);
    for (std::size_t i = 0; i < count; ++i) {
        // With no classes the score stays the smallest positive double, which a minScore such as
        // 0.8 rejects.
        double best = std::numeric_limits<double>::denorm_min();
        for (int c = 0; c < options.classCount; ++c) {
            const double score =
                clippedSigmoid(rawScores[i * options.classCount + c], options.scoreClip);
            if (score > best) {
                best = score;
            }
        }
        scores[i] = best;
    }
    return convertToDetections(rawBoxes, anchors, scores, options);
}

std::vector<Detection> convertToDetections(const std::vector<double>& rawBoxes,
                                           const std::vector<Anchor>& anchors,
                                           const std::vector<double>& scores,
                                           const OptionsFace& options) {
    std::vector<Detection> detections;
    for (std::size_t i = 0; i < scores.size(); ++i) {
        // Index i is the box index, so it also picks the anchor and the raw-box row.
        if (scores[i] < options.minScore) {
            continue;
        }
        const std::vector<double> box = decodeBox(rawBoxes, static_cast<int>(i), anchors, options);
        Detection detection;
        detection.score = scores[i];
        // decodeBox returns top, left, bottom, right, so x comes from index 1 and y from index 0.
        detection.xMin = box[1];
        detection.yMin = box[0];
        detection.width = box[3] - box[1];
        detection.height = box[2] - box[0];
        for (int k = 0; k < options.keypointCount; ++k) {
            detection.landmarks.push_back({box[4 + 2 * k], box[5 + 2 * k]});
        }
        detections.push_back(std::move(detection));
    }
    return detections;
}

std::vector<double> decodeBox(const std::vector<double>& rawBoxes, int i,
                              const std::vector<Anchor>& anchors, const OptionsFace& options) {
    const Anchor& anchor = anchors[i];
    const std::size_t base = static_cast<std::size_t>(i) * options.valuesPerBox;
    const std::size_t box = base + options.boxOffset;
    // An offset is divided by its scale and multiplied by the anchor size: scale 256, anchor width
    // 1.0 and centre 0.5 turn a raw 64 into centre x 0.75.
    const double centerX = rawBoxes[box] / options.scaleX * anchor.width + anchor.centerX;
    const double centerY = rawBoxes[box + 1] / options.scaleY * anchor.height + anchor.centerY;
    const double width = rawBoxes[box + 2] / options.scaleW * anchor.width;
    const double height = rawBoxes[box + 3] / options.scaleH * anchor.height;

    // Converts centre and size to corners: centre y 0.5 with height 0.2 gives top 0.4 and bottom
    // 0.6.
    std::vector<double> values = {centerY - height / 2, centerX - width / 2, centerY + height / 2,
                                  centerX + width / 2};
    for (int k = 0; k < options.keypointCount; ++k) {
        // Keypoints start keypointOffset values into the box row, each valuesPerKeypoint wide.
        // They are shifted like the centre, with no size of their own.
        const std::size_t point = base + options.keypointOffset + k * options.valuesPerKeypoint;
        values.push_back(rawBoxes[point] / options.scaleX * anchor.width + anchor.centerX);
        values.push_back(rawBoxes[point + 1] / options.scaleY * anchor.height + anchor.centerY);
    }
    return values;
}

}  // namespace kit
