#pragma once

#include <QString>
#include <nlohmann/json.hpp>

namespace ekyc {

// Answer of the registration and of the change of phone number. Not an envelope: "status",
// "code", "message" and "data" are all required.
struct StepOneResponseModel {
    struct Data {
        QString jwt;
        QString sessionToConfirmed;
        QString phoneInput;
        QString phoneDB;
        QString phoneT24;
        QString lastStep;
        QString type;
        bool showData = false;

        static Data fromJson(const nlohmann::json& object);
    };

    QString status;
    QString code;
    QString message;
    Data data;

    static StepOneResponseModel fromJson(const nlohmann::json& object);
};

}  // namespace ekyc
