#pragma once

#include <QCoro/QCoroTask>
#include <QString>
#include <exception>
#include <optional>

#include "platform/ui/toast_presenter.h"

namespace ekyc {

// The one rule for a service call the customer started and that failed: each failure is sorted
// once into a kind, and each kind has one policy. The customer hears of it exactly once: the red
// generic toast, unless the service client has already shown one; a generic toast still on screen
// is not repeated. The caller only clears its busy state and stays where it is.
class ServiceErrorHandler {
public:
    enum class Kind {
        NoConnection,        // no answer: refused, unreachable, broken
        TimedOut,            // no answer within the time-out
        CertificateRefused,  // the service's certificate is not trusted
        Undecodable,         // not JSON, or not the record expected, or nothing the module can use
        AlreadyShown,        // an HTTP error status, which the client has shown a toast for
        Cancelled,           // the request was dropped because the module closes
        Unexpected,          // anything else, e.g. a picture that cannot be written
    };

    enum class Policy {
        ShowGenericToast,
        Silent,  // logged only
        Ignore,
    };

    // "Có lỗi xảy ra, vui lòng thử lại sau"
    static QString genericMessage();

    static Kind kindOf(const std::exception_ptr& error);
    static Policy policyFor(Kind kind);

    // Reports the failure being handled; call it from a catch block. The toast belongs to the
    // given page, by default the page on top.
    static void report();
    static void report(const std::exception_ptr& error, platform::Toast::Owner page = std::nullopt);
    // Reports an answer that reads well but leaves the module nothing to do, e.g. a resume step it
    // does not know. `why` goes to the log.
    static void reportUnusableAnswer(const QString& why);

    // Runs the call to its end; a failure is reported and gives false. Its toast belongs to the
    // page on top when the call started: a customer who has left that page is not told.
    static QCoro::Task<bool> attempt(QCoro::Task<> call);
    // Runs the call to its end; a failure is reported (as above) and gives no value.
    template <class T>
    static QCoro::Task<std::optional<T>> attempt(QCoro::Task<T> call) {
        const auto caller = platform::ToastPresenter::instance().pageOnTop();
        try {
            co_return co_await std::move(call);
        } catch (...) {
            report(std::current_exception(), caller);
        }
        co_return std::nullopt;
    }
};

}  // namespace ekyc
