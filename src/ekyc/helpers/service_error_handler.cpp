/*
 * Sorts a failed service call into a Kind and acts on it. kindOf rethrows the stored exception and
 * catches it by type. policyFor maps each Kind to a Policy. apply then logs and, for the two toast
 * policies, shows a red toast, unless a toast with the same text is already pending. The attempt
 * overloads record the page on top before awaiting, run the call, and on failure pass it through
 * noteFailure to report.
 */
#include "ekyc/helpers/service_error_handler.h"

#include "ekyc/apis/api_errors.h"
#include "ekyc/helpers/toast_helper.h"
#include "platform/log/debug_log.h"
#include "platform/ui/toast_presenter.h"

namespace ekyc {

namespace {

using Kind = ServiceErrorHandler::Kind;

// Transport failures other than a time-out, a refused handshake or a cancel are all treated as no
// connection.
Kind transportKind(const TransportError& error) {
    switch (error.networkError()) {
        case QNetworkReply::TimeoutError:
            return Kind::TimedOut;
        case QNetworkReply::SslHandshakeFailedError:
            return Kind::CertificateRefused;
        case QNetworkReply::OperationCanceledError:
            return Kind::Cancelled;
        default:
            return Kind::NoConnection;
    }
}

// Builds the log text: an ApiException gives its own toString, any other std::exception gives
// what(), and anything else gives a fixed text.
QString describe(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const ApiException& e) {
        return e.toString();
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("Unknown error");
    }
}

// Ignore does nothing, not even log. Silent logs only. Each toast policy logs first and then shows
// its toast.
void apply(ServiceErrorHandler::Policy policy, const QString& description,
           platform::Toast::Owner page = std::nullopt) {
    using Policy = ServiceErrorHandler::Policy;
    if (policy == Policy::Ignore) {
        return;
    }
    platform::DebugLog::print(description);
    if (policy == Policy::Silent) {
        return;
    }
    // Calls failing together, such as the loads of one page, make one toast.
    const QString message = policy == Policy::ShowNoAnswerToast
                                ? ServiceErrorHandler::noAnswerMessage()
                                : ServiceErrorHandler::genericMessage();
    // The pending check compares only the message text, so a generic toast and a no-answer toast
    // can both show together.
    if (!platform::ToastPresenter::instance().isPending(message)) {
        ToastHelper::showError(message, std::move(page));
    }
}

}  // namespace

QString ServiceErrorHandler::genericMessage() {
    return QStringLiteral("Có lỗi xảy ra, vui lòng thử lại sau");
}

QString ServiceErrorHandler::noAnswerMessage() {
    return QStringLiteral("Hệ thống chưa phản hồi, vui lòng thử lại sau");
}

// The first matching handler wins, so an exception derived from a type caught earlier takes that
// earlier kind.
ServiceErrorHandler::Kind ServiceErrorHandler::kindOf(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const TransportError& e) {
        return transportKind(e);
    } catch (const RedirectRefusedError&) {
        return Kind::RedirectRefused;
    } catch (const AnswerTooLargeError&) {
        return Kind::AnswerTooLarge;
    } catch (const ApiException&) {
        return Kind::AlreadyShown;
    } catch (const DecodingError&) {
        return Kind::Undecodable;
    } catch (const JsonTypeError&) {
        return Kind::Undecodable;
    } catch (...) {
        return Kind::Unexpected;
    }
}

// Example: Kind::NoConnection falls to the default, so it gets ShowGenericToast and shows
// genericMessage().
ServiceErrorHandler::Policy ServiceErrorHandler::policyFor(Kind kind) {
    switch (kind) {
        case Kind::AlreadyShown:
            return Policy::Silent;
        case Kind::Cancelled:
            return Policy::Ignore;
        case Kind::TimedOut:
            return Policy::ShowNoAnswerToast;
        default:
            return Policy::ShowGenericToast;
    }
}

// Must run while an exception is being handled; that is the exception std::current_exception()
// returns.
void ServiceErrorHandler::report() {
    report(std::current_exception());
}

void ServiceErrorHandler::report(const std::exception_ptr& error, platform::Toast::Owner page) {
    apply(policyFor(kindOf(error)), describe(error), std::move(page));
}

void ServiceErrorHandler::reportUnusableAnswer(const QString& why) {
    apply(policyFor(Kind::Undecodable), why);
}

// The page on top is read before the call is awaited. During the suspension the customer may move
// on, and the toast must stay owned by the page that started the call.
QCoro::Task<bool> ServiceErrorHandler::attempt(QCoro::Task<> call, std::optional<Kind>* failure) {
    const auto caller = platform::ToastPresenter::instance().pageOnTop();
    try {
        co_await std::move(call);
    } catch (...) {
        noteFailure(failure, caller);
        co_return false;
    }
    co_return true;
}

// Runs inside attempt's catch block, which keeps std::current_exception() valid here. The kind is
// written before the report, so the caller sees it even if nothing is shown.
void ServiceErrorHandler::noteFailure(std::optional<Kind>* failure, platform::Toast::Owner page) {
    const std::exception_ptr error = std::current_exception();
    if (failure) {
        *failure = kindOf(error);
    }
    report(error, std::move(page));
}

}  // namespace ekyc
