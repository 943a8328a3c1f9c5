/*
 * Fills the fields shared by the data of both step-one answers, the registration one and the OTP
 * confirmation one, with one readKeys call.
 */
#include "ekyc/apis/models/response/step_one_session_data.h"

#include "ekyc/apis/json_reading.h"

namespace ekyc {

void StepOneSessionData::read(const nlohmann::json& object, StepOneSessionData& data) {
    using D = StepOneSessionData;
    // Each of the eight keys, from "jwt" to "showData", fills the member of the same name; none is
    // only checked.
    wire::readKeys<D>(object, data,
                      {{"jwt", &D::jwt},
                       {"sessionToConfirmed", &D::sessionToConfirmed},
                       {"phoneInput", &D::phoneInput},
                       {"phoneDB", &D::phoneDB},
                       {"phoneT24", &D::phoneT24},
                       {"lastStep", &D::lastStep},
                       {"type", &D::type},
                       {"showData", &D::showData}});
}

}  // namespace ekyc
