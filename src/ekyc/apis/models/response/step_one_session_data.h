#pragma once

#include <QString>
#include <nlohmann/json.hpp>

namespace ekyc {

// What the registration, the change of phone number and the OTP confirmation all answer with:
// the session, the phone numbers the bank holds and where the application stands.
struct StepOneSessionData {
    QString jwt;
    QString sessionToConfirmed;
    QString phoneInput;
    QString phoneDB;
    QString phoneT24;
    QString lastStep;
    QString type;
    bool showData = false;

    // Reads these keys of `object` into `data`, leaving the rest of a larger record alone.
    static void read(const nlohmann::json& object, StepOneSessionData& data);
};

}  // namespace ekyc
