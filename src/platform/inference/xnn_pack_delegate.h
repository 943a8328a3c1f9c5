#pragma once

#include <QString>
#include <functional>

struct TfLiteDelegate;

namespace platform {

// TensorFlow Lite's XNNPACK delegate, the optimised CPU path. The library exports its functions
// without a header, and not every build of it has them: they are looked up at run time and used
// only when both are there and the library's version is one whose options layout is known here.
// Otherwise models run on the library's own kernels, and one log line says why.
class XnnPackDelegate {
public:
    // Gives the address of a function of the library by its name, or null.
    using Lookup = std::function<void*(const char* name)>;

    XnnPackDelegate(const Lookup& lookup, const QString& version);

    // The delegate of the TensorFlow Lite library this program has loaded, looked up once.
    static const XnnPackDelegate& ofLoadedLibrary();
    // Looks names up in the loaded TensorFlow Lite library; throws InterpreterError when none
    // could be loaded.
    static Lookup loadedLibraryLookup();

    bool isAvailable() const { return create_ && delete_; }
    // Null when the delegate is not available or the library could not make one.
    TfLiteDelegate* create(int threads) const;
    void destroy(TfLiteDelegate* delegate) const;

private:
    using Create = TfLiteDelegate* (*)(const void* options);
    using Delete = void (*)(TfLiteDelegate* delegate);

    Create create_ = nullptr;
    Delete delete_ = nullptr;
};

}  // namespace platform
