/*
 * Builds .tflite models in memory through TfliteWriter. The classifiers and the face detector pool
 * the input to per-channel means and feed them to fully connected layers whose weights and biases
 * are set by hand, so their outputs are known in advance. The detector's weights are zero, so its
 * two outputs equal its biases. The two benchmark models are stacks of RandomNet layers: each call
 * adds its weight, bias and output tensors, tracks the NHWC shape in a Map, and draws weights from
 * one seeded generator, so the bytes depend on the seed and on the order of calls.
 */
#include "test_models.h"

#include <cmath>
#include <random>
#include <stdexcept>
#include <string>

#include "tflite_writer.h"

namespace tflitegen {

namespace {

// A feature map: its tensor and NHWC shape.
struct Map {
    int tensor;
    int height;
    int width;
    int channels;
};

// Adds layers with fixed pseudo-random weights, scaled so that activations stay moderate.
class RandomNet {
public:
    // Every weight and bias draws from this one generator in call order, so the same seed and the
    // same sequence of layer calls give the same bytes; adding a layer changes every later weight.
    explicit RandomNet(uint32_t seed) : random_(seed) {}

    TfliteWriter writer;

    Map input(int size) {
        const int tensor = writer.addTensor("input", {1, size, size, 3});
        writer.setInputs({tensor});
        return {tensor, size, size, 3};
    }

    // The filter is [out, kernel, kernel, in] with fan-in kernel x kernel x in; with Same padding
    // the output is the input size divided by the stride, rounded up.
    Map conv(const Map& in, int channels, int kernel, int stride, Activation activation) {
        const int fanIn = kernel * kernel * in.channels;
        const int filter = weights({channels, kernel, kernel, in.channels}, fanIn);
        const Map out = next(in, channels, stride);
        writer.conv2d(in.tensor, filter, bias(channels), out.tensor, stride, Padding::Same,
                      activation);
        return out;
    }

    // The filter is [1, kernel, kernel, channels] and each channel is filtered on its own, so the
    // fan-in is kernel x kernel and the channel count is kept.
    Map depthwise(const Map& in, int kernel, int stride, Activation activation) {
        const int filter = weights({1, kernel, kernel, in.channels}, kernel * kernel);
        const Map out = next(in, in.channels, stride);
        writer.depthwiseConv2d(in.tensor, filter, bias(in.channels), out.tensor, stride,
                               Padding::Same, activation);
        return out;
    }

    Map add(const Map& a, const Map& b, Activation activation) {
        const Map out = next(a, a.channels, 1);
        writer.add(a.tensor, b.tensor, out.tensor, activation);
        return out;
    }

    // A 2 x 2 window at stride 2: a 32 x 32 map becomes 16 x 16 with the same channels.
    Map maxPool(const Map& in) {
        const Map out = next(in, in.channels, 2);
        writer.maxPool2d(in.tensor, out.tensor, 2, 2);
        return out;
    }

    // Each of N, H, W and C gets a (before, after) pair, and only the channel "after" is non-zero:
    // 24 channels padded to 48 gain 24 zero channels at the end.
    Map padChannels(const Map& in, int channels) {
        const int paddings = writer.addIntTensor(name("paddings"), {4, 2},
                                                 {0, 0, 0, 0, 0, 0, 0, channels - in.channels});
        const Map out = next(in, channels, 1);
        writer.pad(in.tensor, paddings, out.tensor);
        return out;
    }

    // [1, h, w, c] -> [1, h * w * c / values, values]
    int flatten(const Map& in, int values) {
        // For 16 x 16 x 32 with 16 values: 8192 / 16 = 512 rows of 16.
        const int boxes = in.height * in.width * in.channels / values;
        const int out = writer.addTensor(name("reshape"), {1, boxes, values});
        writer.reshape(in.tensor, out, {1, boxes, values});
        return out;
    }

    // A uniform value on [-limit, limit] has variance limit^2 / 3 = 1 / fanIn; a 3 x 3 stem over 3
    // channels has fanIn 27 and limit 1/3.
    int weights(const std::vector<int>& shape, int fanIn) {
        std::size_t count = 1;
        for (int d : shape) {
            count *= d;
        }
        const float limit = std::sqrt(3.0f / static_cast<float>(fanIn));
        std::uniform_real_distribution<float> uniform(-limit, limit);
        std::vector<float> values(count);
        for (float& v : values) {
            v = uniform(random_);
        }
        return writer.addTensor(name("weights"), shape, values);
    }

    int bias(int channels) {
        std::uniform_real_distribution<float> uniform(-0.05f, 0.05f);
        std::vector<float> values(channels);
        for (float& v : values) {
            v = uniform(random_);
        }
        return writer.addTensor(name("bias"), {channels}, values);
    }

    // One counter numbers every generated name, so names stay unique: weights_1, bias_2, map_3 and
    // so on.
    std::string name(const std::string& kind) { return kind + "_" + std::to_string(++count_); }

private:
    // Rounds up as Same padding does: height 7 at stride 2 gives 4.
    Map next(const Map& in, int channels, int stride) {
        const int height = (in.height + stride - 1) / stride;
        const int width = (in.width + stride - 1) / stride;
        return {writer.addTensor(name("map"), {1, height, width, channels}), height, width,
                channels};
    }

    std::mt19937 random_;
    int count_ = 0;
};

// The mean over axes 1 and 2 (height and width) of an NHWC map leaves one value per channel, shape
// [1, channels].
int globalAverage(TfliteWriter& writer, int input, int channels) {
    const int axes = writer.addIntTensor("mean/axes", {2}, {1, 2});
    const int pooled = writer.addTensor("mean", {1, channels});
    writer.mean(input, axes, pooled);
    return pooled;
}

std::vector<uint8_t> denseDetectorOutputs(const std::vector<float>& boxes,
                                          const std::vector<float>& scores) {
    constexpr int kBoxes = TestModels::kDetectorBoxes;
    constexpr int kValues = TestModels::kDetectorValuesPerBox;
    // Exactly 896 x 16 = 14336 box values and 896 scores are needed; any other size throws before
    // any tensor is added.
    if (boxes.size() != std::size_t(kBoxes * kValues) || scores.size() != std::size_t(kBoxes)) {
        throw std::invalid_argument("a detector needs 896 x 16 box values and 896 scores");
    }
    TfliteWriter writer;
    const int input = writer.addTensor("input", {1, 256, 256, 3});
    const int pooled = globalAverage(writer, input, 3);

    // Zero weights leave the biases: the outputs are the chosen constants for every picture.
    const int boxWeights = writer.addTensor("boxes/weights", {kBoxes * kValues, 3},
                                            std::vector<float>(kBoxes * kValues * 3));
    // The bias is `boxes` itself, in order, so flat output value i is boxes[i] before the reshape
    // to [1, 896, 16].
    const int boxBias = writer.addTensor("boxes/bias", {kBoxes * kValues}, boxes);
    const int boxesFlat = writer.addTensor("boxes/flat", {1, kBoxes * kValues});
    writer.fullyConnected(pooled, boxWeights, boxBias, boxesFlat, Activation::None);
    const int boxesOut = writer.addTensor("regressors", {1, kBoxes, kValues});
    writer.reshape(boxesFlat, boxesOut, {1, kBoxes, kValues});

    const int scoreWeights =
        writer.addTensor("scores/weights", {kBoxes, 3}, std::vector<float>(kBoxes * 3));
    const int scoreBias = writer.addTensor("scores/bias", {kBoxes}, scores);
    const int scoresFlat = writer.addTensor("scores/flat", {1, kBoxes});
    writer.fullyConnected(pooled, scoreWeights, scoreBias, scoresFlat, Activation::None);
    const int scoresOut = writer.addTensor("classificators", {1, kBoxes, 1});
    writer.reshape(scoresFlat, scoresOut, {1, kBoxes, 1});

    writer.setInputs({input});
    writer.setOutputs({boxesOut, scoresOut});
    return writer.finish("face detector test model");
}

// The residual path of a block: pooled where the block halves the map, zero-padded where it
// adds channels.
Map shortcut(RandomNet& net, const Map& in, int channels, int stride) {
    // A 24-channel 64 x 64 map entering a 48-channel stride-2 block is pooled to 32 x 32, then
    // padded to 48 channels, matching the main path.
    Map path = stride == 2 ? net.maxPool(in) : in;
    if (channels > in.channels) {
        path = net.padChannels(path, channels);
    }
    return path;
}

// BlazeFace's single block: depthwise 5x5, pointwise to the block's channels, residual, ReLU.
Map singleBlazeBlock(RandomNet& net, const Map& in, int channels, int stride) {
    const Map dw = net.depthwise(in, 5, stride, Activation::None);
    const Map pw = net.conv(dw, channels, 1, 1, Activation::None);
    return net.add(pw, shortcut(net, in, channels, stride), Activation::Relu);
}

// BlazeFace's double block: a single block's path twice, through a 24-channel bottleneck.
Map doubleBlazeBlock(RandomNet& net, const Map& in, int channels, int stride) {
    Map x = net.depthwise(in, 5, stride, Activation::None);
    x = net.conv(x, 24, 1, 1, Activation::Relu);
    x = net.depthwise(x, 5, 1, Activation::None);
    x = net.conv(x, channels, 1, 1, Activation::None);
    return net.add(x, shortcut(net, in, channels, stride), Activation::Relu);
}

}  // namespace

// The weights are [classes, 3]: row = class, column = colour, so each chosen class gets 0.1 times
// its colour's mean and every other logit is 0. For 26 classes, a mean red of 1 and no green or
// blue: exp(0.1) / (exp(0.1) + 25) ≈ 0.042 for the red class against ≈ 0.038 for each other class.
std::vector<uint8_t> TestModels::colourClassifier(int inputSize, int classes, int redClass,
                                                  int greenClass, int blueClass) {
    TfliteWriter writer;
    const int input = writer.addTensor("input", {1, inputSize, inputSize, 3});
    const int pooled = globalAverage(writer, input, 3);
    std::vector<float> weights(classes * 3, 0.0f);
    weights[redClass * 3 + 0] = 0.1f;
    weights[greenClass * 3 + 1] = 0.1f;
    weights[blueClass * 3 + 2] = 0.1f;
    const int weightTensor = writer.addTensor("dense/weights", {classes, 3}, weights);
    const int biasTensor = writer.addTensor("dense/bias", {classes}, std::vector<float>(classes));
    const int logits = writer.addTensor("logits", {1, classes});
    writer.fullyConnected(pooled, weightTensor, biasTensor, logits, Activation::None);
    const int output = writer.addTensor("scores", {1, classes});
    writer.softmax(logits, output);
    writer.setInputs({input});
    writer.setOutputs({output});
    return writer.finish("colour classifier test model");
}

std::vector<uint8_t> TestModels::cardClassifier() {
    return colourClassifier(224, 26, 1, 2, 25);
}

std::vector<uint8_t> TestModels::occlusionClassifier() {
    return colourClassifier(224, 5, 0, 1, 2);
}

std::vector<uint8_t> TestModels::faceDetector(const std::vector<float>& boxes,
                                              const std::vector<float>& scores) {
    return denseDetectorOutputs(boxes, scores);
}

// Each anchor owns 16 consecutive values, so anchor 512 fills boxes[8192] to boxes[8207]; the
// range check comes first so the copy stays inside the vector.
std::vector<uint8_t> TestModels::faceDetectorWithOneFace(int anchor,
                                                         const std::array<float, 16>& box,
                                                         float score, float otherScores) {
    if (anchor < 0 || anchor >= kDetectorBoxes) {
        throw std::invalid_argument("the anchor lies outside 0 to 895");
    }
    std::vector<float> boxes(kDetectorBoxes * kDetectorValuesPerBox, 0.0f);
    std::copy(box.begin(), box.end(), boxes.begin() + anchor * kDetectorValuesPerBox);
    std::vector<float> scores(kDetectorBoxes, otherScores);
    scores[anchor] = score;
    return faceDetector(boxes, scores);
}

std::vector<uint8_t> TestModels::mobileNetV2Classifier(int classes) {
    // The stem takes 224 to 112 x 112 x 8; the stage strides then take the map to 112, 56, 28, 14,
    // 14, 7 and 7.
    RandomNet net(2024);
    Map map = net.conv(net.input(224), 8, 3, 2, Activation::Relu6);
    // Expansion t, output channels c (width 0.25, kept at multiples of 8), repeats n, stride s.
    struct Stage {
        int t, c, n, s;
    };
    const Stage stages[] = {{1, 8, 1, 1},  {6, 8, 2, 2},  {6, 8, 3, 2}, {6, 16, 4, 2},
                            {6, 24, 3, 1}, {6, 40, 3, 2}, {6, 80, 1, 1}};
    for (const Stage& stage : stages) {
        for (int i = 0; i < stage.n; ++i) {
            // Only a stage's first repeat takes the stage stride; the expansion is t times the
            // block's input channels, so the first block of the 16-channel stage expands 8 to 48.
            const int stride = i == 0 ? stage.s : 1;
            Map x = map;
            if (stage.t != 1) {
                x = net.conv(x, map.channels * stage.t, 1, 1, Activation::Relu6);
            }
            x = net.depthwise(x, 3, stride, Activation::Relu6);
            x = net.conv(x, stage.c, 1, 1, Activation::None);
            // The residual is added only when stride and channels are unchanged: the single 8-to-8
            // first stage gets one, and the first block of every later stage gets none.
            map = stride == 1 && map.channels == stage.c ? net.add(x, map, Activation::None) : x;
        }
    }
    // A 1 x 1 conv to 1280 channels at 7 x 7, pooled to [1, 1280] for the dense layer.
    map = net.conv(map, 1280, 1, 1, Activation::Relu6);
    const int pooled = globalAverage(net.writer, map.tensor, 1280);
    const int dense = net.weights({classes, 1280}, 1280);
    const int logits = net.writer.addTensor("logits", {1, classes});
    net.writer.fullyConnected(pooled, dense, net.bias(classes), logits, Activation::None);
    const int output = net.writer.addTensor("scores", {1, classes});
    net.writer.softmax(logits, output);
    net.writer.setOutputs({output});
    return net.writer.finish("MobileNetV2 0.25 benchmark model");
}

std::vector<uint8_t> TestModels::blazeFaceDetector() {
    // Seed 1956 fixes the weights; the stem takes 256 to 128, and the blocks then reach 64, 32, 16
    // (at16) and 8 (at8).
    RandomNet net(1956);
    // The published layout (a 5x5 stem, 5 single and 6 double blocks, 24/48/96 channels) for a
    // 256 x 256 input: one more halving among the single blocks brings the two heads to the
    // 16 x 16 and 8 x 8 grids of the anchors.
    Map map = net.conv(net.input(256), 24, 5, 2, Activation::Relu);
    map = singleBlazeBlock(net, map, 24, 1);
    map = singleBlazeBlock(net, map, 24, 2);
    map = singleBlazeBlock(net, map, 48, 2);
    map = singleBlazeBlock(net, map, 48, 1);
    map = singleBlazeBlock(net, map, 48, 1);
    map = doubleBlazeBlock(net, map, 96, 2);
    map = doubleBlazeBlock(net, map, 96, 1);
    const Map at16 = doubleBlazeBlock(net, map, 96, 1);
    map = doubleBlazeBlock(net, at16, 96, 2);
    map = doubleBlazeBlock(net, map, 96, 1);
    const Map at8 = doubleBlazeBlock(net, map, 96, 1);

    // 16 x 16 cells with 2 anchors, then 8 x 8 cells with 6 anchors: 512 + 384 = 896 boxes.
    const int scores16 = net.flatten(net.conv(at16, 2, 1, 1, Activation::None), 1);
    const int scores8 = net.flatten(net.conv(at8, 6, 1, 1, Activation::None), 1);
    const int boxes16 = net.flatten(net.conv(at16, 32, 1, 1, Activation::None), 16);
    const int boxes8 = net.flatten(net.conv(at8, 96, 1, 1, Activation::None), 16);

    const int boxes = net.writer.addTensor("regressors", {1, kDetectorBoxes, 16});
    // Joining along axis 1 with the 16 x 16 head first gives anchors 0 to 511 to that grid and
    // anchors 512 to 895 to the 8 x 8 grid.
    net.writer.concatenation({boxes16, boxes8}, boxes, 1);
    const int scores = net.writer.addTensor("classificators", {1, kDetectorBoxes, 1});
    net.writer.concatenation({scores16, scores8}, scores, 1);
    net.writer.setOutputs({boxes, scores});
    return net.writer.finish("BlazeFace benchmark model");
}

}  // namespace tflitegen
