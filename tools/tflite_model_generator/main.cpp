// Writes the .tflite files that the tests and benchmarks run.
//
//   tflite_model_generator all <folder>
//   tflite_model_generator face <file> <anchor> <raw score> [16 raw box values]

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "test_models.h"

using tflitegen::TestModels;

namespace {

// Checking the stream once, after the write, catches both a file that failed to open and a write
// that failed.
bool write(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

// The && chain stops at the first file that fails, so later models are not written; the result is
// the exit code 0 or 1.
int writeAll(const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder);
    // One face at the first anchor of the 8 x 8 grid, half the input wide and high.
    std::array<float, 16> box{};
    // Anchor 512 is the first one after the 16 x 16 grid's 2 x 256 anchors; 128 is half of the
    // 256-pixel input.
    box[2] = 128.0f;
    box[3] = 128.0f;
    const bool ok =
        write(folder / "card_classifier.tflite", TestModels::cardClassifier()) &&
        write(folder / "occlusion_classifier.tflite", TestModels::occlusionClassifier()) &&
        write(folder / "face_detector.tflite",
              TestModels::faceDetectorWithOneFace(512, box, 5.0f)) &&
        write(folder / "mobilenet_v2_benchmark.tflite", TestModels::mobileNetV2Classifier()) &&
        write(folder / "blazeface_benchmark.tflite", TestModels::blazeFaceDetector());
    return ok ? 0 : 1;
}

// Arguments from argv[5] on fill the box in order: values past sixteen are ignored, missing ones
// stay zero, and text that cannot be read becomes 0.
int writeFace(int argc, char** argv) {
    std::array<float, 16> box{};
    for (int i = 5; i < argc && i - 5 < 16; ++i) {
        box[i - 5] = std::strtof(argv[i], nullptr);
    }
    const int anchor = std::atoi(argv[3]);
    const float score = std::strtof(argv[4], nullptr);
    return write(argv[2], TestModels::faceDetectorWithOneFace(anchor, box, score)) ? 0 : 1;
}

}  // namespace

// Returns 0 on success, 1 when a write fails or a builder throws (such as for an anchor outside 0
// to 895), and 2 with the usage text for any other argument list.
int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    try {
        if (mode == "all" && argc == 3) {
            return writeAll(argv[2]);
        }
        if (mode == "face" && argc >= 5) {
            return writeFace(argc, argv);
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    std::fprintf(stderr,
                 "usage: %s all <folder>\n"
                 "       %s face <file> <anchor> <raw score> [16 raw box values]\n",
                 argv[0], argv[0]);
    return 2;
}
