#pragma once

#include <QCoro/QCoroTask>
#include <QString>
#include <optional>

#include "ekyc/apis/api_errors.h"
#include "ekyc/apis/api_helper.h"
#include "ekyc/apis/json_reading.h"

namespace ekyc {

// The endpoint-method rule, once the client has the answer: status 200 gives the record that
// R::fromJson makes of the body (an envelope saying "FAIL" included; the caller tests `status`);
// any other status shows the dark generic toast and throws ApiException with the generic text.
// Decoding and record errors pass through unchanged.
void requireStatusOk(const HttpResponse& response);

template <class R>
R recordOf(const HttpResponse& response) {
    requireStatusOk(response);
    return R::fromJson(wire::decodeJsonObject(response.bodyBytes));
}

// An upload's answer read as R, whatever its status. An answer with an error status that does not
// read as R is that HTTP error, which the client has already shown: ApiException.
template <class R>
R uploadRecordOf(const HttpResponse& response) {
    try {
        return R::fromJson(wire::decodeJsonObject(response.bodyBytes));
    } catch (const ApiError&) {
        if (response.statusCode == 200) {
            throw;
        }
    }
    throw ApiException(ApiHelper::genericError());
}

// One endpoint call under the rule, through the client's get, getNoLog or post.
template <class R>
QCoro::Task<R> getRecord(QString path) {
    co_return recordOf<R>(co_await ApiHelper::get(path));
}

template <class R>
QCoro::Task<R> getRecordUnprinted(QString path) {
    co_return recordOf<R>(co_await ApiHelper::getNoLog(path));
}

template <class R>
QCoro::Task<R> postRecord(QString path, std::optional<QString> body = std::nullopt) {
    co_return recordOf<R>(co_await ApiHelper::post(path, body));
}

}  // namespace ekyc
