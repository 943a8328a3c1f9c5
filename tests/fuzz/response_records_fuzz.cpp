// Every answer record and the envelope, read from arbitrary answer bodies: a body either reads or
// fails with the client's own errors; it never crashes, overflows or hangs.
#include <cstddef>
#include <cstdint>

#include "ekyc/apis/api_errors.h"
#include "ekyc/apis/json_reading.h"
#include "ekyc/apis/models/response/base_response_model.h"
#include "ekyc/apis/models/response/capture_back_response_model.h"
#include "ekyc/apis/models/response/capture_front_response_model.h"
#include "ekyc/apis/models/response/capture_liveness_response_model.h"
#include "ekyc/apis/models/response/card_info_response_model.h"
#include "ekyc/apis/models/response/dao_response_model.h"
#include "ekyc/apis/models/response/finish_response_model.h"
#include "ekyc/apis/models/response/lead_info_response_model.h"
#include "ekyc/apis/models/response/province_response_model.h"
#include "ekyc/apis/models/response/search_special_account_response_model.h"
#include "ekyc/apis/models/response/select_account_response_model.h"
#include "ekyc/apis/models/response/step_one_confirm_otp_response_model.h"
#include "ekyc/apis/models/response/step_one_response_model.h"
#include "ekyc/apis/models/response/step_two_unselect_special_account_response_modal.h"

using namespace ekyc;

namespace {

template <class R>
void read(const wire::Json& answer) {
    try {
        R::fromJson(answer);
    } catch (const ApiError&) {
        // A record that does not read is a failure the callers handle.
    }
}

// The card offer's free-form values, as page 4.2 shows them.
void showCards(const wire::Json& answer) {
    try {
        for (const EKycCard& card : CardInfoResponseModel::fromJson(answer).data.lstCard) {
            for (const wire::Json& value : card.description) {
                wire::valueText(value);
            }
        }
    } catch (const ApiError&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    wire::Json answer;
    try {
        answer = wire::decodeJsonObject(
            QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    } catch (const DecodingError&) {
        return 0;
    }
    read<BaseResponseModel>(answer);
    read<StepOneResponseModel>(answer);
    read<StepOneConfirmOTPResponseModel>(answer);
    read<SearchSpecialAccountResponseModel>(answer);
    read<SelectAccountResponseModel>(answer);
    read<StepTwoUnSelectSpecialAccountResponseModal>(answer);
    read<CaptureFrontResponseModel>(answer);
    read<CaptureBackResponseModel>(answer);
    read<CaptureLivenessResponseModel>(answer);
    read<LeadInfoResponseModel>(answer);
    read<ProvinceResponseModel>(answer);
    read<CardInfoResponseModel>(answer);
    read<DAOResponseModel>(answer);
    read<FinishResponseModel>(answer);
    showCards(answer);
    return 0;
}
