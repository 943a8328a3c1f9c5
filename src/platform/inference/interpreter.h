#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <vector>

namespace platform {

class XnnPackDelegate;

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
//
// Threads: an interpreter may be created on one thread and used on another (a worker attaches
// by address), but it runs one request at a time. Each call below is serialised on the
// interpreter's own lock; a caller that shares it between threads holds exclusiveUse() across
// its copy in, invoke and copy out so that another thread's request cannot interleave.
class Interpreter {
public:
    ~Interpreter();
    Interpreter(const Interpreter&) = delete;
    Interpreter& operator=(const Interpreter&) = delete;

    static std::unique_ptr<Interpreter> fromBuffer(const QByteArray& model,
                                                   const InterpreterOptions& options = {});
    // The same on the CPU path of the given delegate instead of the loaded library's.
    static std::unique_ptr<Interpreter> fromBuffer(const QByteArray& model,
                                                   const InterpreterOptions& options,
                                                   const XnnPackDelegate& cpuDelegate);
    // Reads "assets/" + name from the app's assets.
    static std::unique_ptr<Interpreter> fromAsset(const QString& name,
                                                  const InterpreterOptions& options = {});

    // The address a worker thread attaches to; the interpreter stays owned by its creator.
    std::uintptr_t address() const;
    // Null when no live interpreter has that address.
    static Interpreter* fromAddress(std::uintptr_t address);

    // As created; the desktop library has no GPU delegate, so there the model runs on the CPU.
    const InterpreterOptions& options() const;

    int inputCount() const;
    int outputCount() const;
    TensorInfo inputTensor(int index) const;
    TensorInfo outputTensor(int index) const;

    void copyToInput(int index, const void* data, std::size_t bytes);
    void invoke();
    void copyFromOutput(int index, void* data, std::size_t bytes) const;

    std::unique_lock<std::recursive_mutex> exclusiveUse() const;

private:
    struct State;
    explicit Interpreter(std::unique_ptr<State> state);
    std::unique_ptr<State> state_;
};

}  // namespace platform
