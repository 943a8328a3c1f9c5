#pragma once

#include <tensorflow/lite/c/c_api.h>

#include <QString>

// The functions of TensorFlow Lite's C library that the module calls.
#define EKYC_TF_LITE_FUNCTIONS(X)               \
    X(TfLiteVersion)                            \
    X(TfLiteModelCreate)                        \
    X(TfLiteModelDelete)                        \
    X(TfLiteInterpreterOptionsCreate)           \
    X(TfLiteInterpreterOptionsDelete)           \
    X(TfLiteInterpreterOptionsSetNumThreads)    \
    X(TfLiteInterpreterOptionsSetErrorReporter) \
    X(TfLiteInterpreterOptionsAddDelegate)      \
    X(TfLiteInterpreterCreate)                  \
    X(TfLiteInterpreterDelete)                  \
    X(TfLiteInterpreterAllocateTensors)         \
    X(TfLiteInterpreterInvoke)                  \
    X(TfLiteInterpreterGetInputTensorCount)     \
    X(TfLiteInterpreterGetInputTensor)          \
    X(TfLiteInterpreterGetOutputTensorCount)    \
    X(TfLiteInterpreterGetOutputTensor)         \
    X(TfLiteTensorName)                         \
    X(TfLiteTensorType)                         \
    X(TfLiteTensorNumDims)                      \
    X(TfLiteTensorDim)                          \
    X(TfLiteTensorByteSize)                     \
    X(TfLiteTensorCopyFromBuffer)               \
    X(TfLiteTensorCopyToBuffer)

namespace platform {

// TensorFlow Lite's C library, opened at run time and every function the module calls looked up
// at once. A library that lacks one is refused with an InterpreterError naming it, so that a
// model load fails as for a missing model file, instead of the process dying at the first call.
class TfLiteLibrary {
public:
#define EKYC_TF_LITE_POINTER(name) decltype(&::name) name = nullptr;
    EKYC_TF_LITE_FUNCTIONS(EKYC_TF_LITE_POINTER)
#undef EKYC_TF_LITE_POINTER

    // Opens the file and looks every function up; throws InterpreterError when it cannot.
    explicit TfLiteLibrary(const QString& file);
    TfLiteLibrary(const TfLiteLibrary&) = delete;
    TfLiteLibrary& operator=(const TfLiteLibrary&) = delete;

    // Any other symbol of the library, null when it has none (the optional delegates).
    void* symbol(const char* name) const;

    // The process's library, opened at the first call; throws the same error at every call when
    // it could not be. It stays loaded: interpreters are never closed.
    static const TfLiteLibrary& loaded();
    // The file loaded() opens from its next call on; the build's library unless chosen, or when
    // the name is empty. Models made before keep the library they were made with.
    static void useFile(const QString& file);

private:
    void* handle_ = nullptr;
};

}  // namespace platform
