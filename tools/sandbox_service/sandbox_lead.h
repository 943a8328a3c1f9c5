#pragma once

#include <nlohmann/json.hpp>

#include <QString>

// One registration as the sandbox holds it: who registered, the codes that tie the calls
// together, the step reached and the application record the service hands back.
struct SandboxLead {
    int id = 0;
    QString phone;
    QString pid;
    QString sessionToConfirmed;
    QString token;
    // The lastStep the OTP confirmation answers with (before any --resume).
    QString lastStep;
    // The application record's data object, in the service's key order.
    nlohmann::ordered_json record;
    // Where the card goes when it is delivered at home, as the final record writes it.
    QString homeDelivery;
};
