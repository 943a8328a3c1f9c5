#include "ekyc/apis/api_helper.h"

#include <QCoreApplication>
#include <QCoro/QCoroNetworkReply>
#include <QFile>
#include <QHttpMultiPart>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <functional>
#include <memory>

#include "ekyc/apis/api_errors.h"
#include "ekyc/apis/json_reading.h"
#include "ekyc/apis/log_masker.h"
#include "ekyc/apis/models/response/base_response_model.h"
#include "ekyc/helpers/toast_helper.h"
#include "ekyc/utils/ekyc_config.h"
#include "platform/device/device_info.h"
#include "platform/log/debug_log.h"
#include "platform/storage/key_value_store.h"
#include "platform/web/bounded_reply.h"
#include "platform/web/origin_rule.h"
#include "platform/web/redirect_hop.h"

namespace ekyc {

namespace {

using platform::KeyValueStore;

// One manager for the module, owned by the application so it goes before the application does.
QNetworkAccessManager& network() {
    static QPointer<QNetworkAccessManager> manager;
    if (!manager) {
        manager = new QNetworkAccessManager(QCoreApplication::instance());
    }
    return *manager;
}

QString storedText(const char* key) {
    return KeyValueStore::instance().getString(QString::fromLatin1(key)).value_or(QString());
}

void print(const QString& line) {
    platform::DebugLog::print(LogMasker::mask(line, {EKycConfig::partnerKey(), storedText("JWT")}));
}

QCoro::Task<HeaderList> buildHeaders(QString contentType) {
    KeyValueStore* store = co_await KeyValueStore::getInstance();
    const QString client = ApiHelper::clientId();
    const QString partnerCode = store->getString(QStringLiteral("PARTNER_CODE")).value_or("");
    const QString campaignCode = store->getString(QStringLiteral("CAMPAIGN_CODE")).value_or("");

    QString deviceType;
    if (const auto cached = store->getString(QStringLiteral("DEVICE_TYPE"))) {
        deviceType = *cached;
    } else {
        std::optional<QString> model;
        try {
            model = co_await platform::DeviceInfo::modelName();
        } catch (...) {
            // A device that cannot tell its model sends "" and stores nothing.
        }
        if (model) {
            deviceType = *model;
            // Not waited for: the store holds it in memory at once.
            [[maybe_unused]] auto write =
                KeyValueStore::instance().setString(QStringLiteral("DEVICE_TYPE"), *model);
        }
    }

    const QString token = KeyValueStore::instance().getString(QStringLiteral("JWT")).value_or("");
    HeaderList headers{{"Content-Type", contentType},
                       {"clientId", client},
                       {"partnerCode", partnerCode},
                       {"campaignCode", campaignCode}};
    const QPair<QString, QString> device{"deviceType", deviceType};
    const QPair<QString, QString> lang{"lang", "vi"};
    const QPair<QString, QString> channel{"channel", "SDK"};
    if (token.isEmpty()) {
        headers << lang << channel << device;
    } else {
        headers << device << lang << channel
                << QPair<QString, QString>{"Authorization", QStringLiteral("Bearer ") + token};
    }
    co_return headers;
}

// The request of a URL that is plain text: the base URL followed by the path, as it stands.
QNetworkRequest requestFor(const QString& url, const HeaderList& headers) {
    QNetworkRequest request{QUrl(url)};
    platform::BoundedReply::prepare(request);
    if (!ApiHelper::isTransportAllowed(request.url())) {
        throw TransportError(QNetworkReply::ProtocolUnknownError,
                             QStringLiteral("Refused to send to %1: plain HTTP only reaches a "
                                            "loopback address")
                                 .arg(request.url().host()));
    }
    // The client keeps nothing between calls: no cookie is sent or kept.
    request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    for (const auto& [name, value] : headers) {
        request.setRawHeader(name.toUtf8(), value.toUtf8());
    }
    return request;
}

int inFlight = 0;

// Counts a request from the moment it is sent until its whole answer is in.
struct InFlight {
    InFlight() { ++inFlight; }
    ~InFlight() { --inFlight; }
    InFlight(const InFlight&) = delete;
    InFlight& operator=(const InFlight&) = delete;
};

QNetworkReply* getOf(const QNetworkRequest& request, bool) {
    return network().get(request);
}

struct LaterDeleter {
    void operator()(QNetworkReply* reply) const { reply->deleteLater(); }
};

// Fails where one hop's reply brought no answer to read: one over the limit, none within the
// time-out, none at all (no connection, refused, broken, TLS).
void requireAnswer(const QNetworkReply& reply, const platform::BoundedReply& bounded, bool timedOut,
                   int timeoutMs) {
    if (bounded.outcome() == platform::BoundedReply::Outcome::TooLarge) {
        throw AnswerTooLargeError(bounded.limitBytes());
    }
    if (timedOut) {
        throw TransportError(QNetworkReply::TimeoutError,
                             QStringLiteral("no answer within %1 ms").arg(timeoutMs));
    }
    const QVariant status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const auto error = reply.error();
    // Qt numbers the errors below the HTTP layer under 200; those above stand for a status code.
    if (!status.isValid() || (error != QNetworkReply::NoError && error < 200)) {
        throw TransportError(error, reply.errorString());
    }
}

// Whether the answer sends the request on; a hop the origin rule refuses and one too many fail.
bool followsOn(const platform::RedirectHop& hop) {
    using Verdict = platform::RedirectHop::Verdict;
    switch (hop.verdict) {
        case Verdict::Refuse:
            throw RedirectRefusedError(hop.status, hop.targetHost());
        case Verdict::TooMany:
            throw TransportError(
                QNetworkReply::TooManyRedirectsError,
                QStringLiteral("more than %1 redirects").arg(platform::RedirectHop::kMaxHops));
        case Verdict::Follow:
            return true;
        case Verdict::NotARedirect:
            break;
    }
    return false;
}

HttpResponse finalAnswer(const QNetworkReply& reply, const platform::BoundedReply& bounded) {
    const int status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // Qt 6.4 ends an answer at an informational status other than 100: the last one is lost.
    if (status < 200) {
        throw TransportError(QNetworkReply::ProtocolFailure,
                             QStringLiteral("no final answer: status %1").arg(status));
    }
    return HttpResponse{status, bounded.body(), {}};
}

// Sends the request once more for each redirect hop; withBody is false once a hop asks for a GET.
using Send = std::function<QNetworkReply*(const QNetworkRequest& request, bool withBody)>;

// Sends the request and follows its redirects, waiting for the whole answer, at most timeoutMs
// for all of it and at most the JSON answer limit for each hop. No answer at all (no connection,
// refused, broken, TLS, time-out, too many redirects, an informational status as the last), a
// redirect the origin rule refuses and an answer over the limit fail; nothing of the last two is
// kept.
QCoro::Task<HttpResponse> receive(QNetworkRequest request, Send send, int timeoutMs) {
    const InFlight counted;
    const QUrl origin = request.url();
    QPointer<QNetworkReply> current;
    bool timedOut = false;
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, [&timedOut, &current] {
        timedOut = true;
        if (current) {
            current->abort();
        }
    });
    deadline.start(timeoutMs);
    bool withBody = true;
    for (int hops = 0;; ++hops) {
        std::unique_ptr<QNetworkReply, LaterDeleter> reply(send(request, withBody));
        current = reply.get();
        const auto* bounded =
            new platform::BoundedReply(reply.get(), EKycConfig::jsonAnswerLimitBytes());
        co_await reply.get();
        requireAnswer(*reply, *bounded, timedOut, timeoutMs);
        const auto hop = platform::RedirectHop::of(*reply, origin, hops);
        if (!followsOn(hop)) {
            co_return finalAnswer(*reply, *bounded);
        }
        request.setUrl(hop.target);
        withBody = withBody && hop.keepsBody;
    }
}

BaseResponseModel envelopeOf(const HttpResponse& response) {
    return BaseResponseModel::fromJson(wire::decodeJsonObject(response.bodyBytes));
}

QCoro::Task<HttpResponse> fetch(QString path, bool printAnswer) {
    const auto caller = platform::ToastPresenter::instance().pageOnTop();
    const QString url = (co_await ApiHelper::getUrl()) + path;
    const HeaderList headers = co_await ApiHelper::getHeader();
    print(QStringLiteral("API_REQUEST: ") + url);
    HttpResponse response =
        co_await receive(requestFor(url, headers), getOf, EKycConfig::requestTimeoutMs());
    response.caller = caller;
    if (printAnswer) {
        print(response.body() + QStringLiteral("API_RESPONSE: "));
    }
    const BaseResponseModel envelope = envelopeOf(response);
    if (envelope.status == QLatin1String("FAIL")) {
        ToastHelper::showError(envelope.message, caller);
    }
    co_return response;
}

QCoro::Task<HttpResponse> sendFile(QString path, QString filePath, QString fileName,
                                   QString contentType) {
    const auto caller = platform::ToastPresenter::instance().pageOnTop();
    const QString url = (co_await ApiHelper::getUrl()) + path;
    HeaderList headers = co_await ApiHelper::getHeaderFileUPload();

    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly)) {
        throw UploadFileError(
            QStringLiteral("Cannot read the file %1: %2").arg(filePath, file.errorString()));
    }
    QHttpPart part;
    part.setHeader(QNetworkRequest::ContentDispositionHeader,
                   QStringLiteral("form-data; name=\"file\"; filename=\"%1\"").arg(fileName));
    part.setHeader(QNetworkRequest::ContentTypeHeader, contentType);
    part.setBody(file.readAll());
    // Owned here until the reply takes it: a refused address throws before anything is sent.
    auto multipart = std::make_unique<QHttpMultiPart>(QHttpMultiPart::FormDataType);
    multipart->append(part);

    // The encoder's content type, with its boundary, replaces the header set's.
    headers.removeIf([](const auto& header) { return header.first == "Content-Type"; });
    QNetworkRequest request = requestFor(url, headers);
    request.setRawHeader("Content-Type", "multipart/form-data; boundary=" + multipart->boundary());
    QHttpMultiPart* parts = multipart.release();
    // The parts go with the reply that sends them last.
    const Send send = [parts](const QNetworkRequest& hop, bool withBody) {
        if (!withBody) {
            return getOf(hop, false);
        }
        QNetworkReply* sent = network().post(hop, parts);
        parts->setParent(sent);
        return sent;
    };
    HttpResponse response = co_await receive(request, send, EKycConfig::uploadTimeoutMs());
    response.caller = caller;
    print(response.body() + QStringLiteral("API_RESPONSE: "));
    if (response.statusCode != 200) {
        ToastHelper::showError(ApiHelper::genericError(), caller);
    }
    co_return response;
}

}  // namespace

QString ApiHelper::genericError() {
    return QStringLiteral("Đã có lỗi xảy ra vui lòng thử lại sau");
}

int ApiHelper::requestsInFlight() {
    return inFlight;
}

QString ApiHelper::clientId() {
    return platform::DeviceInfo::isIOS() ? QStringLiteral("MOBILE_Qem/ios")
                                         : QStringLiteral("MOBILE_Qem/android");
}

bool ApiHelper::isTransportAllowed(const QUrl& url) {
    return platform::OriginRule::isTransportAllowed(url);
}

QCoro::Task<QString> ApiHelper::getUrl() {
    KeyValueStore* store = co_await KeyValueStore::getInstance();
    const bool devMode = store->getString(QStringLiteral("DEV_MODE"))
                             .value_or(QString())
                             .compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
    Q_UNUSED(devMode)  // read as the host expects; no second service address is offered
    co_return EKycConfig::baseUrl();
}

QCoro::Task<std::optional<QString>> ApiHelper::getJWT() {
    KeyValueStore* store = co_await KeyValueStore::getInstance();
    co_return store->getString(QStringLiteral("JWT"));
}

QCoro::Task<HeaderList> ApiHelper::getHeader() {
    return buildHeaders(QStringLiteral("application/json"));
}

QCoro::Task<HeaderList> ApiHelper::getHeaderFileUPload() {
    return buildHeaders(QStringLiteral("multipart/form-data"));
}

QCoro::Task<HttpResponse> ApiHelper::get(QString path) {
    return fetch(std::move(path), true);
}

QCoro::Task<HttpResponse> ApiHelper::getNoLog(QString path) {
    return fetch(std::move(path), false);
}

QCoro::Task<HttpResponse> ApiHelper::post(QString path, std::optional<QString> body) {
    const auto caller = platform::ToastPresenter::instance().pageOnTop();
    const QString url = (co_await getUrl()) + path;
    const HeaderList headers = co_await getHeader();
    print(QStringLiteral("API_REQUEST: ") + url);
    if (body) {
        print(QStringLiteral("API_REQUEST: ") + *body);
    }
    QNetworkRequest request = requestFor(url, headers);
    QByteArray payload;
    if (body) {
        // A text body goes out as UTF-8 and says so.
        payload = body->toUtf8();
        request.setRawHeader("Content-Type", request.rawHeader("Content-Type") + "; charset=utf-8");
    }
    const Send send = [payload](const QNetworkRequest& hop, bool withBody) {
        return withBody ? network().post(hop, payload) : getOf(hop, false);
    };
    HttpResponse response = co_await receive(request, send, EKycConfig::requestTimeoutMs());
    response.caller = caller;

    // Decoded before anything of the answer is printed.
    const BaseResponseModel envelope = envelopeOf(response);
    print(response.body() + QStringLiteral("API_RESPONSE: "));
    print(envelope.message + QStringLiteral("API_RESPONSE: "));
    if (response.statusCode != 200) {
        ToastHelper::showError(genericError(), caller);
    } else if (envelope.status == QLatin1String("FAIL")) {
        ToastHelper::showError(envelope.message, caller);
    }
    co_return response;
}

QCoro::Task<HttpResponse> ApiHelper::upload(QString path, QString filePath, QString name) {
    return sendFile(std::move(path), std::move(filePath), name + QStringLiteral(".jpeg"),
                    QStringLiteral("file/jpeg"));
}

QCoro::Task<HttpResponse> ApiHelper::uploadVideo(QString filePath) {
    return sendFile(QString::fromLatin1(kLivenessPath), std::move(filePath),
                    QStringLiteral("liveness.mp4"), QStringLiteral("file/mp4"));
}

}  // namespace ekyc
