/*
 * A test double: canOpen records into asked and answers with openable; open records into tried,
 * and into opened only when it succeeds.
 */
#include "platform/links/recording_url_opener.h"

namespace platform {

QCoro::Task<bool> RecordingUrlOpener::canOpen(QUrl url) {
    asked << url;
    co_return openable;
}

QCoro::Task<bool> RecordingUrlOpener::open(QUrl url) {
    tried << url;
    if (!openable || !opens) {
        co_return false;
    }
    opened << url;
    co_return true;
}

}  // namespace platform
