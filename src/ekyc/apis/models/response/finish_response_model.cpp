/*
 * Builds the final account answer from the "data" object first, then the envelope, none of whose
 * keys is required.
 */
#include "ekyc/apis/models/response/finish_response_model.h"

#include "ekyc/apis/json_reading.h"

namespace ekyc {

FinishResponseModel FinishResponseModel::fromJson(const nlohmann::json& object) {
    return readDataThenEnvelope<FinishResponseModel>(object);
}

FinishResponseModel::Data FinishResponseModel::Data::fromJson(const nlohmann::json& object) {
    using D = Data;
    Data data;
    // Each of the 21 keys fills the QString member of the same name, and none is only checked. The
    // data's own "code", "message" and "status" are separate from the envelope fields of those
    // names, which readEnvelope fills afterwards.
    wire::readKeys<D>(object, data,
                      {{"code", &D::code},
                       {"message", &D::message},
                       {"status", &D::status},
                       {"cif", &D::cif},
                       {"accountNumber", &D::accountNumber},
                       {"debitCardNumber", &D::debitCardNumber},
                       {"razUserName", &D::razUserName},
                       {"razReason", &D::razReason},
                       {"fee", &D::fee},
                       {"registerFATCAStatus", &D::registerFATCAStatus},
                       {"updateCifStatus", &D::updateCifStatus},
                       {"razStatus", &D::razStatus},
                       {"van", &D::van},
                       {"holdStatus", &D::holdStatus},
                       {"timeOfHolding", &D::timeOfHolding},
                       {"accountNumberTransactionId", &D::accountNumberTransactionId},
                       {"sessionId", &D::sessionId},
                       {"fullName", &D::fullName},
                       {"cardName", &D::cardName},
                       {"addressBranch", &D::addressBranch},
                       {"addressReceiveCard", &D::addressReceiveCard}});
    return data;
}

}  // namespace ekyc
