/*
 * Builds the JSON body of a fake service answer, adding the optional envelope keys only when they
 * are present.
 */
#include "service_paths.h"

namespace service_paths {

QByteArray envelope(const QString& status, const nlohmann::json& data, const QString& code,
                    const EnvelopeKeys& keys) {
    // The keys status, code and message are always written, even when code is empty.
    nlohmann::json body{{"status", status.toStdString()},
                        {"code", code.toStdString()},
                        {"message", keys.message.toStdString()}};
    // The default path is an empty string, not nullopt, so an answer carries "path": "" unless the
    // test sets path to nullopt.
    if (keys.path) {
        body["path"] = keys.path->toStdString();
    }
    if (keys.requestId) {
        body["requestId"] = keys.requestId->toStdString();
    }
    if (!data.is_null()) {
        body["data"] = data;
    }
    // dump() with no indent gives compact single-line JSON.
    return QByteArray::fromStdString(body.dump());
}

}  // namespace service_paths
