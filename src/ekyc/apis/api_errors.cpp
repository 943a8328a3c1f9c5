/*
 * Builds each error kind's labelled message; ApiError masks it unless marked OwnWords and keeps a
 * UTF-8 copy for what().
 */
#include "ekyc/apis/api_errors.h"

#include "ekyc/apis/log_masker.h"

namespace ekyc {

// Error texts end up in log lines wherever they are caught, so they are masked once, here.
ApiError::ApiError(const QString& message)
    : message_(LogMasker::mask(message)), utf8_(message_.toUtf8()) {}

// Kept unmasked; utf8_ is declared after message_, so it copies the stored text.
ApiError::ApiError(const QString& message, OwnWords)
    : message_(message), utf8_(message_.toUtf8()) {}

TransportError::TransportError(QNetworkReply::NetworkError error, const QString& description)
    : ApiError(QStringLiteral("TransportError: ") + description), error_(error) {}

RedirectRefusedError::RedirectRefusedError(int status, const QString& host)
    : ApiError(QStringLiteral("RedirectRefused: %1 to %2 not followed").arg(status).arg(host)),
      status_(status),
      host_(host) {}

AnswerTooLargeError::AnswerTooLargeError(qint64 limitBytes)
    : ApiError(
          QStringLiteral("AnswerTooLarge: the answer passed its limit of %1 bytes").arg(limitBytes),
          OwnWords{}) {}

// The base message reads path and problem before they are moved, as bases initialise first.
JsonTypeError::JsonTypeError(QString path, QString problem)
    : ApiError(QStringLiteral("JsonTypeError at \"%1\": %2").arg(path, problem)),
      path_(std::move(path)),
      problem_(std::move(problem)) {}

JsonTypeError JsonTypeError::within(const QString& outer) const {
    // E.g. path "vip7[1]" within "data" gives "data.vip7[1]"; an empty path gives "data".
    return JsonTypeError(path_.isEmpty() ? outer : outer + QLatin1Char('.') + path_, problem_);
}

}  // namespace ekyc
