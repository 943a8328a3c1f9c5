#include "platform/inference/xnn_pack_delegate.h"

#include <cstdint>

#include "platform/inference/tf_lite_library.h"
#include "platform/log/debug_log.h"

namespace platform {

namespace {

// The options as the library's 2.9 builds read them: 8 bytes (checked against the shipped
// binary, whose default options come back in one register and whose create reads 8 bytes).
// Later versions add members, so any other version is not handed this layout.
struct OptionsV2_9 {
    int32_t num_threads;
    uint32_t flags;
};
static_assert(sizeof(OptionsV2_9) == 8);

bool hasKnownOptionsLayout(const QString& version) {
    return version == QLatin1String("2.9") || version.startsWith(QLatin1String("2.9."));
}

}  // namespace

XnnPackDelegate::XnnPackDelegate(const Lookup& lookup, const QString& version) {
    if (!hasKnownOptionsLayout(version)) {
        DebugLog::print(QStringLiteral("TensorFlow Lite %1: options of the XNNPACK delegate not "
                                       "known, models run without it")
                            .arg(version));
        return;
    }
    auto* create = reinterpret_cast<Create>(lookup("TfLiteXNNPackDelegateCreate"));
    auto* destroy = reinterpret_cast<Delete>(lookup("TfLiteXNNPackDelegateDelete"));
    if (!create || !destroy) {
        DebugLog::print(QStringLiteral("TensorFlow Lite %1 has no XNNPACK delegate, models run "
                                       "without it")
                            .arg(version));
        return;
    }
    create_ = create;
    delete_ = destroy;
}

const XnnPackDelegate& XnnPackDelegate::ofLoadedLibrary() {
    static const XnnPackDelegate delegate(
        loadedLibraryLookup(), QString::fromLatin1(TfLiteLibrary::loaded().TfLiteVersion()));
    return delegate;
}

XnnPackDelegate::Lookup XnnPackDelegate::loadedLibraryLookup() {
    return [](const char* name) { return TfLiteLibrary::loaded().symbol(name); };
}

TfLiteDelegate* XnnPackDelegate::create(int threads) const {
    if (!isAvailable()) {
        return nullptr;
    }
    const OptionsV2_9 options{threads > 1 ? threads : 0, 0};
    return create_(&options);
}

void XnnPackDelegate::destroy(TfLiteDelegate* delegate) const {
    if (delegate && delete_) {
        delete_(delegate);
    }
}

}  // namespace platform
