/*
 * Declares a model builder whose add methods return tensor indices and record operators, and whose
 * finish call turns the collected state into serialized model bytes. Tensors, buffers and
 * operators sit in vectors and refer to one another only by index.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace flatbuffers {
class FlatBufferBuilder;
}

namespace tflitegen {

// These values match the TensorFlow Lite schema's Padding and ActivationFunctionType enums,
// because they are cast directly into options tables.
enum class Padding : int8_t { Same = 0, Valid = 1 };
enum class Activation : int8_t { None = 0, Relu = 1, Relu6 = 3 };

// Writes a single-subgraph TensorFlow Lite model (schema version 3) with float32 activations.
// Only the few builtin operators the test models need are covered.
class TfliteWriter {
public:
    // A tensor without data is an activation; one with data is a constant weight.
    int addTensor(const std::string& name, const std::vector<int>& shape,
                  const std::vector<float>& data = {});
    // Adds an int32 constant, as used for reshape shapes, mean axes and pad amounts.
    int addIntTensor(const std::string& name, const std::vector<int>& shape,
                     const std::vector<int32_t>& data);

    // Each call replaces the subgraph's input or output tensor indices rather than appending to
    // them.
    void setInputs(const std::vector<int>& tensors) { inputs_ = tensors; }
    void setOutputs(const std::vector<int>& tensors) { outputs_ = tensors; }

    void conv2d(int input, int filter, int bias, int output, int stride, Padding padding,
                Activation activation);
    void depthwiseConv2d(int input, int filter, int bias, int output, int stride, Padding padding,
                         Activation activation);
    void maxPool2d(int input, int output, int size, int stride);
    void fullyConnected(int input, int weights, int bias, int output, Activation activation);
    void softmax(int input, int output);
    void mean(int input, int axes, int output);
    void reshape(int input, int output, const std::vector<int>& shape);
    void add(int a, int b, int output, Activation activation);
    void pad(int input, int paddings, int output);
    void concatenation(const std::vector<int>& inputs, int output, int axis);

    // Returns the serialized model; description is stored as the model's description string.
    std::vector<uint8_t> finish(const std::string& description);

private:
    using OptionsWriter = std::function<uint32_t(flatbuffers::FlatBufferBuilder&)>;

    // type is 0 for float32 or 2 for int32, and buffer indexes buffers_, where 0 means the tensor
    // has no data.
    struct Tensor {
        std::string name;
        std::vector<int> shape;
        int8_t type;
        uint32_t buffer;
    };
    // code is a builtin operator number. options is called once for each finish call to write the
    // options table, and it returns that table's offset.
    struct Operator {
        int code;
        std::vector<int> inputs;
        std::vector<int> outputs;
        uint8_t optionsType;
        OptionsWriter options;
    };

    int addBuffer(std::vector<uint8_t> bytes);
    int addTensorWithBytes(const std::string& name, const std::vector<int>& shape, int8_t type,
                           std::vector<uint8_t> bytes);
    void addOperator(int builtinCode, std::vector<int> inputs, std::vector<int> outputs,
                     uint8_t optionsType, OptionsWriter options);

    std::vector<Tensor> tensors_;
    // Buffer 0 is the empty buffer that every activation tensor points at.
    std::vector<std::vector<uint8_t>> buffers_{{}};
    std::vector<Operator> operators_;
    std::vector<int> inputs_;
    std::vector<int> outputs_;
};

}  // namespace tflitegen
