#pragma once

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>
#include <optional>

#include "platform/ui/toast_presenter.h"

namespace ekyc {

// The raw HTTP answer: status code, body bytes and the body as text.
struct HttpResponse {
    int statusCode = 0;
    QByteArray bodyBytes;
    // The page on top when the call went out: the toasts about this answer belong to it.
    platform::Toast::Owner caller;

    // The body decoded as UTF-8 (a malformed sequence shows as a replacement character).
    QString body() const { return QString::fromUtf8(bodyBytes); }
};

// A header set: names with their values, in the order they are built.
using HeaderList = QList<QPair<QString, QString>>;

// The one HTTP client of the onboarding service. It holds no state: every operation is a static
// coroutine, so `ApiHelper().get(path)` and `ApiHelper::get(path)` are the same call.
//
// get, getNoLog and post decode every answer as the response envelope and show the red toast where
// the envelope or the status says the call failed; uploads never decode. Such a toast belongs to
// the page on top when the call went out, and is not shown once the customer has left that page. A
// transport failure is a TransportError (no toast, no retry), also when no answer came within the
// configured time-out (TimeoutError), when redirects loop or pass 50 (TooManyRedirectsError) and
// when the last status is below 200 (ProtocolFailure); an answer that is not a UTF-8 JSON object is
// a DecodingError. Redirects are followed only within the origin of the request and where the
// transport rule allows it, else it is a RedirectRefusedError; an answer over the configured JSON
// answer limit is aborted as it arrives, an AnswerTooLargeError. Neither is printed.
// Secrets are masked in the log lines; the bytes sent are unchanged. TLS certificates are checked.
class ApiHelper {
public:
    // "Đã có lỗi xảy ra vui lòng thử lại sau"
    static QString genericError();
    // Requests sent and not yet answered; a host closing the module waits for none.
    static int requestsInFlight();
    // "MOBILE_Qem/ios" on iOS, "MOBILE_Qem/android" on every other platform.
    static QString clientId();

    // HTTPS to any address; plain HTTP only to a loopback address (a service on this machine).
    // A request to any other address is refused with a TransportError before it is sent.
    static bool isTransportAllowed(const QUrl& url);

    static constexpr const char* kLivenessPath = "user-api/lead-auth/private/api/pid/liveness";

    // The configured base URL (ending with "/"); DEV_MODE is read and makes no difference.
    static QCoro::Task<QString> getUrl();
    // The stored token exactly as stored, or no value.
    static QCoro::Task<std::optional<QString>> getJWT();
    // The JSON header set: seven entries without a token, eight with one.
    static QCoro::Task<HeaderList> getHeader();
    // The same with "Content-Type" "multipart/form-data".
    static QCoro::Task<HeaderList> getHeaderFileUPload();

    static QCoro::Task<HttpResponse> get(QString path);
    // As get, without printing the answer.
    static QCoro::Task<HttpResponse> getNoLog(QString path);
    // Without a body the POST carries none (and one request line is printed instead of two).
    static QCoro::Task<HttpResponse> post(QString path, std::optional<QString> body = std::nullopt);
    // Sends the file as the multipart part "file" named name + ".jpeg", of type file/jpeg.
    static QCoro::Task<HttpResponse> upload(QString path, QString filePath, QString name);
    // Sends the file as "liveness.mp4", of type file/mp4, to the liveness path.
    static QCoro::Task<HttpResponse> uploadVideo(QString filePath);
};

}  // namespace ekyc
