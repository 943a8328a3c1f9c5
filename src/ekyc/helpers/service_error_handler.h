#pragma once

#include <QCoro/QCoroTask>
#include <QString>
#include <exception>
#include <optional>

#include "platform/ui/toast_presenter.h"

namespace ekyc {

// The one rule for a service call the customer started and that failed: each failure is sorted
// once into a kind, and each kind has one policy. The customer hears of it exactly once: a red
// toast, unless the service client has already shown one; a toast of the rule still on screen is
// not repeated. The caller only clears its busy state and stays where it is.
//
// A call that got no answer in time may still have reached the service, so its toast says only
// that no answer came: a call that changes something at the bank (a code sent, a form submitted,
// a number chosen, an account signed) has an unknown outcome, not a refused one.
class ServiceErrorHandler {
public:
    enum class Kind {
        NoConnection,        // no answer: refused, unreachable, broken
        TimedOut,            // no answer within the time-out: the outcome is unknown
        CertificateRefused,  // the service's certificate is not trusted
        RedirectRefused,     // sent to another origin, or to an address the transport rule refuses
        AnswerTooLarge,      // an answer over the limit of its kind of call
        Undecodable,         // not JSON, or not the record expected, or nothing the module can use
        AlreadyShown,        // an HTTP error status, which the client has shown a toast for
        Cancelled,           // the request was dropped because the module closes
        Unexpected,          // anything else, e.g. a picture that cannot be written
    };

    enum class Policy {
        ShowGenericToast,
        ShowNoAnswerToast,
        Silent,  // logged only
        Ignore,
    };

    // "Có lỗi xảy ra, vui lòng thử lại sau"
    static QString genericMessage();
    // "Hệ thống chưa phản hồi, vui lòng thử lại sau"
    static QString noAnswerMessage();

    static Kind kindOf(const std::exception_ptr& error);
    static Policy policyFor(Kind kind);

    // Reports the failure being handled; call it from a catch block. The toast belongs to the
    // given page, by default the page on top.
    static void report();
    static void report(const std::exception_ptr& error, platform::Toast::Owner page = std::nullopt);
    // Reports an answer that reads well but leaves the module nothing to do, e.g. a resume step it
    // does not know. `why` goes to the log.
    static void reportUnusableAnswer(const QString& why);

    // Two shapes, one rule: hand over the endpoint call alone when the caller only reads its
    // answer; hand over an inner coroutine when the work after the answer (several calls, a
    // picture written, a page opened) can fail too and must be reported the same way.
    //
    // Runs the call to its end; a failure is reported and gives false, and its kind goes to
    // `failure` when one is given (it must outlive the call). Its toast belongs to the page on top
    // when the call started: a customer who has left that page is not told.
    static QCoro::Task<bool> attempt(QCoro::Task<> call, std::optional<Kind>* failure = nullptr);
    // Runs the call to its end; a failure is reported (as above) and gives no value.
    template <class T>
    static QCoro::Task<std::optional<T>> attempt(QCoro::Task<T> call,
                                                 std::optional<Kind>* failure = nullptr) {
        const auto caller = platform::ToastPresenter::instance().pageOnTop();
        try {
            co_return co_await std::move(call);
        } catch (...) {
            noteFailure(failure, caller);
        }
        co_return std::nullopt;
    }

private:
    // Reports the failure being handled for the page and gives its kind to `failure`, when given.
    static void noteFailure(std::optional<Kind>* failure, platform::Toast::Owner page);
};

}  // namespace ekyc
