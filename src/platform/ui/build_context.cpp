/*
 * Captures the page's navigator and scope once; both are null if the page is unmounted at that
 * moment.
 */
#include "platform/ui/build_context.h"

#include "platform/ui/navigator.h"

namespace platform {

BuildContext::BuildContext(Page* page)
    : page_(page), navigator_(page->navigator()), scope_(page->scope()) {}

}  // namespace platform
