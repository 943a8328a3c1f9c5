/*
 * Collects tensors, raw weight buffers and operators in memory, then serializes them in finish
 * into a TensorFlow Lite FlatBuffer with one subgraph. The add methods only append to vectors and
 * return indices that later calls use to wire operators together. Each operator keeps a callback
 * that writes its options table once a builder exists. finish writes operator codes, tensors,
 * operators, the subgraph, buffers and the model root in that order, because each table must be
 * closed before the table that refers to it starts. Tensors must exist before any operator, or
 * reshape, refers to their index.
 */
#include "tflite_writer.h"

#include <flatbuffers/flatbuffers.h>

#include <algorithm>
#include <cstring>
#include <map>

namespace tflitegen {

namespace {

// Field slots of the tables used, as the TensorFlow Lite schema numbers them.
constexpr flatbuffers::voffset_t field(int id) {
    // Each FlatBuffer vtable starts with two 16-bit entries (vtable size and object size), so slot
    // id lies at byte 4 + 2*id; for example field(3) is 10.
    return static_cast<flatbuffers::voffset_t>(4 + 2 * id);
}

// Builtin operator codes emitted by the helpers below; finish stores them in OperatorCode tables
// and also uses them as deduplication keys.
enum BuiltinOperator {
    kAdd = 0,
    kConcatenation = 2,
    kConv2d = 3,
    kDepthwiseConv2d = 4,
    kFullyConnected = 9,
    kMaxPool2d = 17,
    kReshape = 22,
    kSoftmax = 25,
    kPad = 34,
    kMean = 40,
};

// Union tags for an operator's builtin options type; each helper pairs its operator with the
// matching tag so readers know which options table follows.
enum BuiltinOptions : uint8_t {
    kNoOptions = 0,
    kConv2dOptions = 1,
    kDepthwiseConv2dOptions = 2,
    kPool2dOptions = 5,
    kFullyConnectedOptions = 8,
    kSoftmaxOptions = 9,
    kConcatenationOptions = 10,
    kAddOptions = 11,
    kReshapeOptions = 17,
    kPadOptions = 22,
    kReducerOptions = 27,
};

// TensorType values written into each tensor's type slot.
constexpr int8_t kFloat32 = 0;
constexpr int8_t kInt32 = 2;

template <typename T>
std::vector<uint8_t> bytesOf(const std::vector<T>& values) {
    std::vector<uint8_t> bytes(values.size() * sizeof(T));
    if (!values.empty()) {
        std::memcpy(bytes.data(), values.data(), bytes.size());
    }
    return bytes;
}

using Builder = flatbuffers::FlatBufferBuilder;

// Options writer for operators whose options table has no fields; it is used for Pad.
uint32_t emptyTable(Builder& b) {
    return b.EndTable(b.StartTable());
}

}  // namespace

// Returns the new buffer's index. Because buffers_ starts with the shared empty entry, the first
// call returns 1.
int TfliteWriter::addBuffer(std::vector<uint8_t> bytes) {
    buffers_.push_back(std::move(bytes));
    return static_cast<int>(buffers_.size() - 1);
}

int TfliteWriter::addTensorWithBytes(const std::string& name, const std::vector<int>& shape,
                                     int8_t type, std::vector<uint8_t> bytes) {
    // Empty bytes mean an activation tensor, which points at buffer 0 instead of getting its own
    // entry; a weight of 3 floats gets a new 12-byte buffer.
    const uint32_t buffer = bytes.empty() ? 0 : addBuffer(std::move(bytes));
    tensors_.push_back({name, shape, type, buffer});
    return static_cast<int>(tensors_.size() - 1);
}

int TfliteWriter::addTensor(const std::string& name, const std::vector<int>& shape,
                            const std::vector<float>& data) {
    return addTensorWithBytes(name, shape, kFloat32, bytesOf(data));
}

int TfliteWriter::addIntTensor(const std::string& name, const std::vector<int>& shape,
                               const std::vector<int32_t>& data) {
    return addTensorWithBytes(name, shape, kInt32, bytesOf(data));
}

// Options are stored as a callback rather than built now, because no builder exists until finish.
// The [=] lambdas copy the values they need, so those values outlive the caller's arguments.
void TfliteWriter::addOperator(int builtinCode, std::vector<int> inputs, std::vector<int> outputs,
                               uint8_t optionsType, OptionsWriter options) {
    operators_.push_back(
        {builtinCode, std::move(inputs), std::move(outputs), optionsType, std::move(options)});
}

void TfliteWriter::conv2d(int input, int filter, int bias, int output, int stride, Padding padding,
                          Activation activation) {
    // Conv2DOptions slots hold padding, stride width and height (one stride for both), fused
    // activation, and dilation width and height fixed at 1. Padding::Same equals the default 0, so
    // that slot is omitted and reads back as Same.
    addOperator(kConv2d, {input, filter, bias}, {output}, kConv2dOptions, [=](Builder& b) {
        const auto start = b.StartTable();
        b.AddElement<int8_t>(field(0), static_cast<int8_t>(padding), 0);
        b.AddElement<int32_t>(field(1), stride, 0);
        b.AddElement<int32_t>(field(2), stride, 0);
        b.AddElement<int8_t>(field(3), static_cast<int8_t>(activation), 0);
        b.AddElement<int32_t>(field(4), 1, 0);
        b.AddElement<int32_t>(field(5), 1, 0);
        return b.EndTable(start);
    });
}

void TfliteWriter::depthwiseConv2d(int input, int filter, int bias, int output, int stride,
                                   Padding padding, Activation activation) {
    // Uses the same layout as conv2d, except slot 3 holds a depth multiplier of 1, which moves the
    // activation and both dilation factors one slot later.
    addOperator(kDepthwiseConv2d, {input, filter, bias}, {output}, kDepthwiseConv2dOptions,
                [=](Builder& b) {
                    const auto start = b.StartTable();
                    b.AddElement<int8_t>(field(0), static_cast<int8_t>(padding), 0);
                    b.AddElement<int32_t>(field(1), stride, 0);
                    b.AddElement<int32_t>(field(2), stride, 0);
                    b.AddElement<int32_t>(field(3), 1, 0);
                    b.AddElement<int8_t>(field(4), static_cast<int8_t>(activation), 0);
                    b.AddElement<int32_t>(field(5), 1, 0);
                    b.AddElement<int32_t>(field(6), 1, 0);
                    return b.EndTable(start);
                });
}

void TfliteWriter::maxPool2d(int input, int output, int size, int stride) {
    // Pool2DOptions always use Valid padding, and stride and window size apply to both width and
    // height; size 2 with stride 2 turns an 8x8 map into 4x4.
    addOperator(kMaxPool2d, {input}, {output}, kPool2dOptions, [=](Builder& b) {
        const auto start = b.StartTable();
        b.AddElement<int8_t>(field(0), static_cast<int8_t>(Padding::Valid), 0);
        b.AddElement<int32_t>(field(1), stride, 0);
        b.AddElement<int32_t>(field(2), stride, 0);
        b.AddElement<int32_t>(field(3), size, 0);
        b.AddElement<int32_t>(field(4), size, 0);
        return b.EndTable(start);
    });
}

void TfliteWriter::fullyConnected(int input, int weights, int bias, int output,
                                  Activation activation) {
    addOperator(kFullyConnected, {input, weights, bias}, {output}, kFullyConnectedOptions,
                [=](Builder& b) {
                    const auto start = b.StartTable();
                    // Only the fused activation is set; every other FullyConnectedOptions slot
                    // keeps its default.
                    b.AddElement<int8_t>(field(0), static_cast<int8_t>(activation), 0);
                    return b.EndTable(start);
                });
}

void TfliteWriter::softmax(int input, int output) {
    addOperator(kSoftmax, {input}, {output}, kSoftmaxOptions, [](Builder& b) {
        const auto start = b.StartTable();
        // A beta of 1.0 differs from the passed default of 0.0, so it is stored.
        b.AddElement<float>(field(0), 1.0f, 0.0f);
        return b.EndTable(start);
    });
}

void TfliteWriter::mean(int input, int axes, int output) {
    addOperator(kMean, {input, axes}, {output}, kReducerOptions, [](Builder& b) {
        const auto start = b.StartTable();
        // Sets keep_dims to false. Since the passed default is 1, the value 0 is actually written.
        // The axes come from the int32 tensor given as input 1.
        b.AddElement<uint8_t>(field(0), 0, 1);
        return b.EndTable(start);
    });
}

void TfliteWriter::reshape(int input, int output, const std::vector<int>& shape) {
    // The output tensor must already exist, because its name is read here. The target shape goes
    // into both a new int32 constant tensor, named after the output with "/shape" appended, and
    // ReshapeOptions; shape {1, 10} gives that tensor the shape {2}.
    const int shapeTensor =
        addIntTensor(tensors_[output].name + "/shape", {static_cast<int>(shape.size())}, shape);
    addOperator(kReshape, {input, shapeTensor}, {output}, kReshapeOptions, [shape](Builder& b) {
        // The vector is created before StartTable because FlatBuffers does not allow building
        // other objects while a table is open.
        const auto newShape = b.CreateVector(shape);
        const auto start = b.StartTable();
        b.AddOffset(field(0), newShape);
        return b.EndTable(start);
    });
}

void TfliteWriter::add(int a, int b, int output, Activation activation) {
    // AddOptions carries only the fused activation. The builder is called builder here because b
    // already names the second input.
    addOperator(kAdd, {a, b}, {output}, kAddOptions, [=](Builder& builder) {
        const auto start = builder.StartTable();
        builder.AddElement<int8_t>(field(0), static_cast<int8_t>(activation), 0);
        return builder.EndTable(start);
    });
}

void TfliteWriter::pad(int input, int paddings, int output) {
    // paddings is the index of an int32 tensor input; the options table is written empty.
    addOperator(kPad, {input, paddings}, {output}, kPadOptions, emptyTable);
}

void TfliteWriter::concatenation(const std::vector<int>& inputs, int output, int axis) {
    // Any number of inputs is passed through unchanged. The axis is the only option, and an axis
    // of 0 is left implicit.
    addOperator(kConcatenation, inputs, {output}, kConcatenationOptions, [=](Builder& b) {
        const auto start = b.StartTable();
        b.AddElement<int32_t>(field(0), axis, 0);
        return b.EndTable(start);
    });
}

// Serializes everything added so far without clearing it. The 1 MiB size is only the starting
// capacity, which the builder grows past as needed.
std::vector<uint8_t> TfliteWriter::finish(const std::string& description) {
    Builder b(1 << 20);

    // Deduplicates operator codes in first-use order: conv2d, conv2d, softmax gives codes {3, 25}
    // and indices {3:0, 25:1}, which the operator tables then reference.
    std::map<int, uint32_t> codeIndex;
    std::vector<int> codes;
    for (const Operator& op : operators_) {
        if (codeIndex.emplace(op.code, static_cast<uint32_t>(codes.size())).second) {
            codes.push_back(op.code);
        }
    }
    std::vector<flatbuffers::Offset<void>> codeTables;
    for (int code : codes) {
        const auto start = b.StartTable();
        // The code is stored as int8 in slot 0 and as int32 in slot 3, with version 1 in slot 2;
        // slot 1 (the custom code) is left unset.
        b.AddElement<int8_t>(field(0), static_cast<int8_t>(code), 0);
        b.AddElement<int32_t>(field(2), 1, 0);
        b.AddElement<int32_t>(field(3), code, 0);
        codeTables.push_back(flatbuffers::Offset<void>(b.EndTable(start)));
    }

    std::vector<flatbuffers::Offset<void>> tensorTables;
    for (const Tensor& tensor : tensors_) {
        // The shape and name are built before the table opens, for the same nesting reason as in
        // reshape.
        const auto shape = b.CreateVector(tensor.shape);
        const auto name = b.CreateString(tensor.name);
        const auto start = b.StartTable();
        b.AddOffset(field(0), shape);
        // With -1 as the default, float32's value 0 is stored explicitly. Buffer 0 matches its
        // default, so activation tensors omit that slot.
        b.AddElement<int8_t>(field(1), tensor.type, -1);
        b.AddElement<uint32_t>(field(2), tensor.buffer, 0);
        b.AddOffset(field(3), name);
        tensorTables.push_back(flatbuffers::Offset<void>(b.EndTable(start)));
    }

    std::vector<flatbuffers::Offset<void>> operatorTables;
    for (const Operator& op : operators_) {
        const auto inputs = b.CreateVector(op.inputs);
        const auto outputs = b.CreateVector(op.outputs);
        // The stored callback writes the options table now, before the operator table opens.
        const flatbuffers::Offset<void> options(op.options(b));
        const auto start = b.StartTable();
        // Index into the deduplicated codes. at() always finds the key, because every op.code was
        // inserted in the loop above.
        b.AddElement<uint32_t>(field(0), codeIndex.at(op.code), 0);
        b.AddOffset(field(1), inputs);
        b.AddOffset(field(2), outputs);
        b.AddElement<uint8_t>(field(3), op.optionsType, kNoOptions);
        b.AddOffset(field(4), options);
        operatorTables.push_back(flatbuffers::Offset<void>(b.EndTable(start)));
    }

    // The subgraph slots hold tensors, inputs, outputs, operators and name. inputs_ and outputs_
    // stay empty unless setInputs or setOutputs was called.
    const auto tensorsVector = b.CreateVector(tensorTables);
    const auto inputsVector = b.CreateVector(inputs_);
    const auto outputsVector = b.CreateVector(outputs_);
    const auto operatorsVector = b.CreateVector(operatorTables);
    const auto subgraphName = b.CreateString("main");
    const auto subgraphStart = b.StartTable();
    b.AddOffset(field(0), tensorsVector);
    b.AddOffset(field(1), inputsVector);
    b.AddOffset(field(2), outputsVector);
    b.AddOffset(field(3), operatorsVector);
    b.AddOffset(field(4), subgraphName);
    const flatbuffers::Offset<void> subgraph(b.EndTable(subgraphStart));

    std::vector<flatbuffers::Offset<void>> bufferTables;
    for (const auto& bytes : buffers_) {
        flatbuffers::Offset<flatbuffers::Vector<uint8_t>> data;
        // Only non-empty buffers get a data vector; buffer 0 becomes a table with no slots set.
        if (!bytes.empty()) {
            // Weights are read in place, so keep them aligned for vector loads.
            b.ForceVectorAlignment(bytes.size(), 1, 16);
            data = b.CreateVector(bytes);
        }
        const auto start = b.StartTable();
        if (!bytes.empty()) {
            b.AddOffset(field(0), data);
        }
        bufferTables.push_back(flatbuffers::Offset<void>(b.EndTable(start)));
    }

    // The model root holds schema version 3, the operator codes, the single subgraph, the
    // description and the buffers. The "TFL3" file identifier marks the bytes for TensorFlow Lite
    // readers.
    const auto codesVector = b.CreateVector(codeTables);
    const auto subgraphsVector = b.CreateVector(std::vector{subgraph});
    const auto descriptionString = b.CreateString(description);
    const auto buffersVector = b.CreateVector(bufferTables);
    const auto modelStart = b.StartTable();
    b.AddElement<uint32_t>(field(0), 3, 0);
    b.AddOffset(field(1), codesVector);
    b.AddOffset(field(2), subgraphsVector);
    b.AddOffset(field(3), descriptionString);
    b.AddOffset(field(4), buffersVector);
    const flatbuffers::Offset<void> model(b.EndTable(modelStart));
    b.Finish(model, "TFL3");
    // Copies the finished bytes out, because the builder's memory is released when b goes out of
    // scope.
    return {b.GetBufferPointer(), b.GetBufferPointer() + b.GetSize()};
}

}  // namespace tflitegen
