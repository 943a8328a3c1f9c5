#include "platform/inference/tf_lite_library.h"

#include <dlfcn.h>

#include <QFile>
#include <mutex>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/inference/interpreter.h"

namespace platform {

namespace {

std::mutex& loadMutex() {
    static std::mutex mutex;
    return mutex;
}

QString buildsLibrary() {
    return QStringLiteral(EKYC_TF_LITE_LIBRARY);
}

// The library loaded() gives, or why it could not be loaded. A library is never deleted: the
// interpreters made from it call it as long as they live, which may be past main().
struct Loading {
    QString file;
    const TfLiteLibrary* library;
    std::string failure;
};

// Both made once and never destroyed, so that the libraries stay reachable to the end.
Loading& current() {
    static auto* loading = new Loading{buildsLibrary(), nullptr, {}};
    return *loading;
}

// Those loaded before another file was chosen.
std::vector<const TfLiteLibrary*>& earlier() {
    static auto* libraries = new std::vector<const TfLiteLibrary*>();
    return *libraries;
}

}  // namespace

TfLiteLibrary::TfLiteLibrary(const QString& file) {
    handle_ = dlopen(QFile::encodeName(file).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!handle_) {
        const char* reason = dlerror();
        throw InterpreterError("Cannot load TensorFlow Lite: " +
                               std::string(reason ? reason : file.toStdString()));
    }
    const auto lookUp = [this, &file](auto& function, const char* name) {
        function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(symbol(name));
        if (!function) {
            dlclose(handle_);
            throw InterpreterError("TensorFlow Lite at " + file.toStdString() + " lacks " + name);
        }
    };
#define EKYC_TF_LITE_LOOK_UP(name) lookUp(name, #name);
    EKYC_TF_LITE_FUNCTIONS(EKYC_TF_LITE_LOOK_UP)
#undef EKYC_TF_LITE_LOOK_UP
}

void* TfLiteLibrary::symbol(const char* name) const {
    return dlsym(handle_, name);
}

const TfLiteLibrary& TfLiteLibrary::loaded() {
    std::lock_guard lock(loadMutex());
    Loading& loading = current();
    if (!loading.library && loading.failure.empty()) {
        try {
            loading.library = new TfLiteLibrary(loading.file);
        } catch (const InterpreterError& error) {
            loading.failure = error.what();
        }
    }
    if (!loading.library) {
        throw InterpreterError(loading.failure);
    }
    return *loading.library;
}

void TfLiteLibrary::useFile(const QString& file) {
    std::lock_guard lock(loadMutex());
    Loading& loading = current();
    if (loading.library) {
        earlier().push_back(loading.library);
    }
    loading = {file.isEmpty() ? buildsLibrary() : file, nullptr, {}};
}

}  // namespace platform
