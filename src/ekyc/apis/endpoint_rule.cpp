/*
 * Any status other than 200 shows the generic toast to the calling page, then throws ApiException
 * with that same text.
 */
#include "ekyc/apis/endpoint_rule.h"

#include "ekyc/apis/api_errors.h"
#include "ekyc/helpers/toast_helper.h"

namespace ekyc {

void requireStatusOk(const HttpResponse& response) {
    if (response.statusCode != 200) {
        ToastHelper::show(ApiHelper::genericError(), response.caller);
        throw ApiException(ApiHelper::genericError());
    }
}

}  // namespace ekyc
