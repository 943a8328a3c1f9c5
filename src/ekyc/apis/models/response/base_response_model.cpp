/*
 * Reads the five envelope keys of a response into a BaseResponseModel. A list passed by the caller
 * decides which of those keys must be present.
 */
#include "ekyc/apis/models/response/base_response_model.h"

#include <cstring>

#include "ekyc/apis/json_reading.h"

namespace ekyc {

BaseResponseModel BaseResponseModel::fromJson(const nlohmann::json& object) {
    BaseResponseModel envelope;
    envelope.readEnvelope(object);
    return envelope;
}

void BaseResponseModel::readEnvelope(const nlohmann::json& object,
                                     std::initializer_list<const char*> required) {
    using B = BaseResponseModel;
    // Matches by text, not by pointer: with required {"path"}, presence("path") gives Required and
    // the other four keys give Optional.
    const auto presence = [&](const char* key) {
        for (const char* name : required) {
            if (std::strcmp(name, key) == 0) {
                return wire::Presence::Required;
            }
        }
        return wire::Presence::Optional;
    };
    // These are member pointers of the base, so a derived answer passed as *this fills its
    // inherited envelope fields.
    wire::readKeys<B>(object, *this,
                      {{"status", &B::status, presence("status")},
                       {"code", &B::code, presence("code")},
                       {"message", &B::message, presence("message")},
                       {"path", &B::path, presence("path")},
                       {"requestId", &B::requestId, presence("requestId")}});
}

}  // namespace ekyc
