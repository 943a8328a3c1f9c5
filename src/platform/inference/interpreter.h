#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <vector>

namespace platform {

enum class TensorType { Float32, Int32, UInt8, Int64, Int8, Float16, Other };

struct TensorInfo {
    QString name;
    TensorType type = TensorType::Float32;
    std::vector<int> shape;
    std::size_t byteSize = 0;
};

struct InterpreterOptions {
    // Use the GPU delegate where the platform has one; elsewhere the model runs without it.
    bool useGpuDelegate = false;
    int threads = 1;
};

// Raised when a model cannot be loaded or run; what() is the text printed after
// "Error while creating interpreter: ".
class InterpreterError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A TensorFlow Lite model ready to run. Tensors are listed in the model's own order.
class Interpreter {
public:
    ~Interpreter();
    Interpreter(const Interpreter&) = delete;
    Interpreter& operator=(const Interpreter&) = delete;

    static std::unique_ptr<Interpreter> fromBuffer(const QByteArray& model,
                                                   const InterpreterOptions& options = {});
    // Reads "assets/" + name from the app's assets.
    static std::unique_ptr<Interpreter> fromAsset(const QString& name,
                                                  const InterpreterOptions& options = {});

    // The address a worker thread attaches to; the interpreter stays owned by its creator.
    std::uintptr_t address() const;
    static Interpreter* fromAddress(std::uintptr_t address);

    int inputCount() const;
    int outputCount() const;
    TensorInfo inputTensor(int index) const;
    TensorInfo outputTensor(int index) const;

    void copyToInput(int index, const void* data, std::size_t bytes);
    void invoke();
    void copyFromOutput(int index, void* data, std::size_t bytes) const;

private:
    struct State;
    explicit Interpreter(std::unique_ptr<State> state);
    std::unique_ptr<State> state_;
};

}  // namespace platform
