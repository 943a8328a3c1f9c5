/*
 * Wraps the TensorFlow Lite C library, which is opened at run time, behind Interpreter. fromBuffer
 * keeps its own copy of the model bytes in State and creates, in order, the model, the options
 * (thread count, error reporter), an XNNPACK CPU delegate when one is available, the interpreter,
 * and finally the tensor buffers; a failing step throws InterpreterError. Each Interpreter records
 * its address in a process-wide set while it lives, so fromAddress can turn a number back into a
 * pointer. Tensor queries and copies take the interpreter's recursive lock and check the index and
 * byte count before calling the library.
 */
#include "platform/inference/interpreter.h"

#include <cstdarg>
#include <cstdio>
#include <string>
#include <unordered_set>

#include "platform/assets/assets.h"
#include "platform/inference/tf_lite_library.h"
#include "platform/inference/xnn_pack_delegate.h"

namespace platform {

namespace {

// Guards the live set; a function-local static is created on first use, and that start-up is
// thread-safe.
std::mutex& liveMutex() {
    static std::mutex mutex;
    return mutex;
}

// Holds each Interpreter from the end of its constructor until the start of its destructor;
// fromAddress compares pointers against this set without dereferencing them.
std::unordered_set<const Interpreter*>& liveInterpreters() {
    static std::unordered_set<const Interpreter*> live;
    return live;
}

// Any type code not listed below comes back as TensorType::Other.
TensorType tensorType(TfLiteType type) {
    switch (type) {
        case kTfLiteFloat32:
            return TensorType::Float32;
        case kTfLiteInt32:
            return TensorType::Int32;
        case kTfLiteUInt8:
            return TensorType::UInt8;
        case kTfLiteInt64:
            return TensorType::Int64;
        case kTfLiteInt8:
            return TensorType::Int8;
        case kTfLiteFloat16:
            return TensorType::Float16;
        default:
            return TensorType::Other;
    }
}

// The shape has one entry per dimension, in order: a 1x224x224x3 Float32 tensor gives shape {1,
// 224, 224, 3} and byteSize 1*224*224*3*4 = 602112.
TensorInfo describe(const TfLiteLibrary& tf, const TfLiteTensor* tensor) {
    TensorInfo info;
    info.name = QString::fromUtf8(tf.TfLiteTensorName(tensor));
    info.type = tensorType(tf.TfLiteTensorType(tensor));
    for (int d = 0; d < tf.TfLiteTensorNumDims(tensor); ++d) {
        info.shape.push_back(tf.TfLiteTensorDim(tensor, d));
    }
    info.byteSize = tf.TfLiteTensorByteSize(tensor);
    return info;
}

}  // namespace

struct Interpreter::State {
    const TfLiteLibrary& tf;
    // The C library reads the model from this buffer for the interpreter's whole life.
    QByteArray modelData;
    // Kept for options(); only fromBuffer writes it.
    InterpreterOptions options;
    // Raw handles from the library, created in fromBuffer in the order they are declared here.
    TfLiteModel* model = nullptr;
    TfLiteInterpreterOptions* cOptions = nullptr;
    XnnPackDelegate xnnPack;
    TfLiteDelegate* cpuDelegate = nullptr;
    TfLiteInterpreter* interpreter = nullptr;
    std::string reported;
    // Recursive, so a thread that holds exclusiveUse() can still call the other locked methods
    // without deadlocking itself.
    mutable std::recursive_mutex mutex;

    // xnnPack is a value member, so the delegate passed in is copied into State.
    State(const TfLiteLibrary& library, const XnnPackDelegate& delegate)
        : tf(library), xnnPack(delegate) {}

    // Deletes in the reverse order of creation: the interpreter goes before the delegate it runs
    // through and the model it reads.
    ~State() {
        tf.TfLiteInterpreterDelete(interpreter);
        xnnPack.destroy(cpuDelegate);
        tf.TfLiteInterpreterOptionsDelete(cOptions);
        tf.TfLiteModelDelete(model);
    }

    // The C error-reporter callback; self is the State registered in fromBuffer. Each message is
    // formatted into 512 bytes, and vsnprintf cuts off anything longer. Messages are joined with
    // "; ", so "a" followed by "b" gives "a; b".
    static void report(void* self, const char* format, va_list args) {
        char line[512];
        std::vsnprintf(line, sizeof line, format, args);
        auto* state = static_cast<State*>(self);
        if (!state->reported.empty()) {
            state->reported += "; ";
        }
        state->reported += line;
    }

    // The library's own message when it gave one, else ours.
    [[noreturn]] void fail(const std::string& what) {
        // With reported "x", fail("Unable to allocate the tensors") throws "Unable to allocate the
        // tensors: x". Clearing reported keeps the next failure from repeating old messages.
        std::string text = what;
        if (!reported.empty()) {
            text += ": " + reported;
            reported.clear();
        }
        throw InterpreterError(text);
    }

    const TfLiteTensor* input(int index) const {
        // With two inputs, index 2 or -1 throws "No input tensor 2" or "No input tensor -1".
        if (index < 0 || index >= tf.TfLiteInterpreterGetInputTensorCount(interpreter)) {
            throw InterpreterError("No input tensor " + std::to_string(index));
        }
        return tf.TfLiteInterpreterGetInputTensor(interpreter, index);
    }

    const TfLiteTensor* output(int index) const {
        if (index < 0 || index >= tf.TfLiteInterpreterGetOutputTensorCount(interpreter)) {
            throw InterpreterError("No output tensor " + std::to_string(index));
        }
        return tf.TfLiteInterpreterGetOutputTensor(interpreter, index);
    }
};

// Private, so fromBuffer is the only way to construct one.
Interpreter::Interpreter(std::unique_ptr<State> state) : state_(std::move(state)) {
    std::lock_guard lock(liveMutex());
    liveInterpreters().insert(this);
}

// The destructor body runs before state_ is destroyed, so fromAddress stops returning this object
// before its library handles are freed.
Interpreter::~Interpreter() {
    std::lock_guard lock(liveMutex());
    liveInterpreters().erase(this);
}

std::unique_ptr<Interpreter> Interpreter::fromBuffer(const QByteArray& model,
                                                     const InterpreterOptions& options) {
    // The library first: one that cannot be loaded fails here, before its delegate is looked for.
    TfLiteLibrary::loaded();
    return fromBuffer(model, options, XnnPackDelegate::ofLoadedLibrary());
}

std::unique_ptr<Interpreter> Interpreter::fromBuffer(const QByteArray& model,
                                                     const InterpreterOptions& options,
                                                     const XnnPackDelegate& cpuDelegate) {
    const TfLiteLibrary& tf = TfLiteLibrary::loaded();
    auto state = std::make_unique<State>(tf, cpuDelegate);
    state->modelData = model;
    state->options = options;
    // Reads from State's own buffer rather than the caller's argument, so the bytes stay reachable
    // for as long as State lives.
    state->model = tf.TfLiteModelCreate(state->modelData.constData(), state->modelData.size());
    if (!state->model) {
        // The error reporter is not set up yet at this point, so this message is fixed text.
        throw InterpreterError("Not a valid TensorFlow Lite model");
    }
    state->cOptions = tf.TfLiteInterpreterOptionsCreate();
    tf.TfLiteInterpreterOptionsSetNumThreads(state->cOptions, options.threads);
    // state.get() stays valid after the unique_ptr is moved into the Interpreter, because moving
    // the pointer does not move the State object it points to.
    tf.TfLiteInterpreterOptionsSetErrorReporter(state->cOptions, &State::report, state.get());
    // The desktop library ships no GPU delegate, so useGpuDelegate runs the model on the CPU.
    // There the model runs through XNNPACK, the optimised CPU path that TensorFlow Lite's phone
    // builds take by default; without it the library uses its much slower own kernels.
    state->cpuDelegate = state->xnnPack.create(options.threads);
    // A null delegate means either no XNNPACK support or a failed create; in both cases the
    // interpreter is built without it.
    if (state->cpuDelegate) {
        tf.TfLiteInterpreterOptionsAddDelegate(state->cOptions, state->cpuDelegate);
    }
    state->interpreter = tf.TfLiteInterpreterCreate(state->model, state->cOptions);
    if (!state->interpreter) {
        state->fail("Unable to create the interpreter");
    }
    // Allocated once here, so callers can copy inputs in as soon as they receive the interpreter.
    if (tf.TfLiteInterpreterAllocateTensors(state->interpreter) != kTfLiteOk) {
        state->fail("Unable to allocate the tensors");
    }
    // Plain new is used because make_unique cannot reach the private constructor.
    return std::unique_ptr<Interpreter>(new Interpreter(std::move(state)));
}

std::unique_ptr<Interpreter> Interpreter::fromAsset(const QString& name,
                                                    const InterpreterOptions& options) {
    QByteArray model;
    try {
        model = Assets::load(QStringLiteral("assets/") + name);
    } catch (const AssetError& error) {
        // Asset failures are rethrown as InterpreterError, so callers only need to catch one error
        // type.
        throw InterpreterError(error.what());
    }
    return fromBuffer(model, options);
}

std::uintptr_t Interpreter::address() const {
    return reinterpret_cast<std::uintptr_t>(this);
}

// The cast does not dereference anything; the pointer is returned only if it is in the live set.
Interpreter* Interpreter::fromAddress(std::uintptr_t address) {
    auto* interpreter = reinterpret_cast<Interpreter*>(address);
    std::lock_guard lock(liveMutex());
    return liveInterpreters().count(interpreter) ? interpreter : nullptr;
}

// No lock is taken, since options are written only during creation.
const InterpreterOptions& Interpreter::options() const {
    return state_->options;
}

int Interpreter::inputCount() const {
    auto lock = exclusiveUse();
    return state_->tf.TfLiteInterpreterGetInputTensorCount(state_->interpreter);
}

int Interpreter::outputCount() const {
    auto lock = exclusiveUse();
    return state_->tf.TfLiteInterpreterGetOutputTensorCount(state_->interpreter);
}

TensorInfo Interpreter::inputTensor(int index) const {
    auto lock = exclusiveUse();
    return describe(state_->tf, state_->input(index));
}

TensorInfo Interpreter::outputTensor(int index) const {
    auto lock = exclusiveUse();
    return describe(state_->tf, state_->output(index));
}

void Interpreter::copyToInput(int index, const void* data, std::size_t bytes) {
    auto lock = exclusiveUse();
    const TfLiteLibrary& tf = state_->tf;
    // State::input returns a const pointer; the const_cast removes that so the copy can write into
    // the tensor.
    auto* tensor = const_cast<TfLiteTensor*>(state_->input(index));
    // The size must match exactly: for a 602112-byte tensor, 602111 bytes throws "Input 0 takes
    // 602112 bytes, not 602111".
    if (bytes != tf.TfLiteTensorByteSize(tensor)) {
        throw InterpreterError("Input " + std::to_string(index) + " takes " +
                               std::to_string(tf.TfLiteTensorByteSize(tensor)) + " bytes, not " +
                               std::to_string(bytes));
    }
    tf.TfLiteTensorCopyFromBuffer(tensor, data, bytes);
}

void Interpreter::invoke() {
    auto lock = exclusiveUse();
    if (state_->tf.TfLiteInterpreterInvoke(state_->interpreter) != kTfLiteOk) {
        // The thrown text includes any messages the library reported during the run.
        state_->fail("Unable to run the model");
    }
}

void Interpreter::copyFromOutput(int index, void* data, std::size_t bytes) const {
    auto lock = exclusiveUse();
    const TfLiteLibrary& tf = state_->tf;
    const TfLiteTensor* tensor = state_->output(index);
    if (bytes != tf.TfLiteTensorByteSize(tensor)) {
        throw InterpreterError("Output " + std::to_string(index) + " holds " +
                               std::to_string(tf.TfLiteTensorByteSize(tensor)) + " bytes, not " +
                               std::to_string(bytes));
    }
    // The output is only copied after its byte count matches, just as inputs are.
    tf.TfLiteTensorCopyToBuffer(tensor, data, bytes);
}

// Returns an owning lock. Because the mutex is recursive, a caller holding it can go through
// copyToInput, invoke and copyFromOutput, each of which locks again on the same thread.
std::unique_lock<std::recursive_mutex> Interpreter::exclusiveUse() const {
    return std::unique_lock(state_->mutex);
}

}  // namespace platform
