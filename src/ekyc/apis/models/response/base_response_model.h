#pragma once

#include <QString>
#include <initializer_list>
#include <nlohmann/json.hpp>

#include "ekyc/apis/json_reading.h"

namespace ekyc {

// The response envelope that every answer of the service carries.
struct BaseResponseModel {
    QString status;  // "SUCCESS" or "FAIL"
    QString code;
    QString message;
    QString path;
    QString requestId;

    // Every key text, "" when absent or null.
    static BaseResponseModel fromJson(const nlohmann::json& object);

protected:
    // Reads "status", "code", "message", "path", "requestId" in this order as text; the keys
    // named in `required` must be present (R2), the others read "" when absent or null.
    void readEnvelope(const nlohmann::json& object,
                      std::initializer_list<const char*> required = {});

    // What most records read: their own "data" first (an empty object when absent or null), then
    // the envelope.
    template <class R>
    static R readDataThenEnvelope(const nlohmann::json& object,
                                  std::initializer_list<const char*> required = {}) {
        R answer;
        answer.data = wire::record<typename R::Data>(object, "data");
        answer.readEnvelope(object, required);
        return answer;
    }
};

}  // namespace ekyc
