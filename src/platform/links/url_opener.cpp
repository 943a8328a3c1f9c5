/*
 * instance() returns the opener set by setInstance when there is one, and otherwise a desktop
 * opener built on the first call.
 */
#include "platform/links/url_opener.h"

#include "platform/links/desktop_url_opener.h"

namespace platform {

namespace {

UrlOpener*& replaced() {
    static UrlOpener* opener = nullptr;
    return opener;
}

}  // namespace

UrlOpener& UrlOpener::instance() {
    static DesktopUrlOpener desktop;
    return replaced() ? *replaced() : desktop;
}

void UrlOpener::setInstance(UrlOpener* opener) {
    replaced() = opener;
}

}  // namespace platform
