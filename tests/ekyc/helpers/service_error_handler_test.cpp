/*
 * Checks that ServiceErrorHandler sorts each failure into one kind and one policy, logs it, and
 * shows the toast that the policy calls for. The data-driven test raises each failure inside a
 * lambda and captures it as an exception_ptr through caught. It then checks kindOf, policyFor, the
 * lines LogCapture collects from report, and the history of the shared ToastPresenter singleton.
 * The other tests check that a generic toast already on screen is not queued again, and that
 * attempt turns a failed coroutine into an empty result and can hand back the failure's kind. init
 * and cleanup clear the toast history and create a fresh ManualClock around each test, which the
 * toast test advances to let a toast go.
 */
#include <QTest>
#include <functional>
#include <stdexcept>

#include "ekyc/apis/api_errors.h"
#include "ekyc/helpers/service_error_handler.h"
#include "ekyc/helpers/toast_helper.h"
#include "platform/ui/toast_presenter.h"
#include "support/log_capture.h"
#include "support/manual_clock.h"

using namespace ekyc;
using Kind = ServiceErrorHandler::Kind;
using Policy = ServiceErrorHandler::Policy;

// Lets a raising lambda sit in a QTest data column and come back out through QFETCH.
Q_DECLARE_METATYPE(std::function<void()>)

namespace {

// Expected text for Policy::ShowGenericToast.
const QString kRetry = QStringLiteral("Có lỗi xảy ra, vui lòng thử lại sau");
// Expected text for Policy::ShowNoAnswerToast, which only the time-out row uses.
const QString kNoAnswer = QStringLiteral("Hệ thống chưa phản hồi, vui lòng thử lại sau");

// Runs raise and returns what it threw as an exception_ptr, whatever its type, thanks to catch
// (...); a lambda that returns normally gives nullptr.
std::exception_ptr caught(const std::function<void()>& raise) {
    try {
        raise();
    } catch (...) {
        return std::current_exception();
    }
    return nullptr;
}

// The fixed message "transport" is why every transport row expects the log line "TransportError:
// transport", whatever its network error.
std::function<void()> transport(QNetworkReply::NetworkError error) {
    return [error] { throw TransportError(error, QStringLiteral("transport")); };
}

// Reads the presenter's history in order; the history keeps toasts that have already left the
// screen until clearHistory, so counts include them.
QStringList shownMessages() {
    QStringList messages;
    for (const platform::Toast& toast : platform::ToastPresenter::instance().history()) {
        messages << toast.message;
    }
    return messages;
}

}  // namespace

class ServiceErrorHandlerTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        clock_ = std::make_unique<ManualClock>();
        platform::ToastPresenter::instance().clearHistory();
    }

    void cleanup() {
        platform::ToastPresenter::instance().clearHistory();
        clock_.reset();
    }

    // Each row gives a raising lambda, its kind, its policy and the one log line report must
    // write, where "" means nothing is logged. For example, OperationCanceledError is Cancelled
    // and Ignore: no log line and no toast. An ApiException is AlreadyShown and Silent: it is
    // logged, but no toast is shown.
    void eachFailureHasOneKindAndPolicy_data() {
        QTest::addColumn<std::function<void()>>("raise");
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<Policy>("policy");
        QTest::addColumn<QString>("logged");
        QTest::newRow("refused") << transport(QNetworkReply::ConnectionRefusedError)
                                 << Kind::NoConnection << Policy::ShowGenericToast
                                 << "TransportError: transport";
        QTest::newRow("host not found")
            << transport(QNetworkReply::HostNotFoundError) << Kind::NoConnection
            << Policy::ShowGenericToast << "TransportError: transport";
        QTest::newRow("time-out") << transport(QNetworkReply::TimeoutError) << Kind::TimedOut
                                  << Policy::ShowNoAnswerToast << "TransportError: transport";
        QTest::newRow("redirect elsewhere")
            << std::function<void()>([] { throw RedirectRefusedError(307, "evil.example"); })
            << Kind::RedirectRefused << Policy::ShowGenericToast
            << "RedirectRefused: 307 to evil.example not followed";
        QTest::newRow("answer over the limit")
            << std::function<void()>([] { throw AnswerTooLargeError(4194304); })
            << Kind::AnswerTooLarge << Policy::ShowGenericToast
            << "AnswerTooLarge: the answer passed its limit of 4194304 bytes";
        QTest::newRow("certificate")
            << transport(QNetworkReply::SslHandshakeFailedError) << Kind::CertificateRefused
            << Policy::ShowGenericToast << "TransportError: transport";
        QTest::newRow("module closing") << transport(QNetworkReply::OperationCanceledError)
                                        << Kind::Cancelled << Policy::Ignore << "";
        QTest::newRow("not JSON") << std::function<void()>(
                                         [] { throw DecodingError(QStringLiteral("not JSON")); })
                                  << Kind::Undecodable << Policy::ShowGenericToast << "not JSON";
        QTest::newRow("wrong shape") << std::function<void()>([] {
            throw JsonTypeError(QStringLiteral("data"), QStringLiteral("expected an object"));
        }) << Kind::Undecodable << Policy::ShowGenericToast
                                     << "JsonTypeError at \"data\": expected an object";
        QTest::newRow("error status") << std::function<void()>([] {
            throw ApiException(QStringLiteral("Đã có lỗi xảy ra vui lòng thử lại sau"));
        }) << Kind::AlreadyShown << Policy::Silent
                                      << "Exception: Đã có lỗi xảy ra vui lòng thử lại sau";
        QTest::newRow("picture not written")
            << std::function<void()>([] { throw std::runtime_error("Cannot write front.jpg"); })
            << Kind::Unexpected << Policy::ShowGenericToast << "Cannot write front.jpg";
    }

    void eachFailureHasOneKindAndPolicy() {
        QFETCH(std::function<void()>, raise);
        QFETCH(Kind, kind);
        QFETCH(Policy, policy);
        QFETCH(QString, logged);
        // The same exception_ptr feeds kindOf and report, so both judge the one captured object.
        const std::exception_ptr error = caught(raise);
        QCOMPARE(ServiceErrorHandler::kindOf(error), kind);
        QCOMPARE(ServiceErrorHandler::policyFor(kind), policy);

        // The capture starts only now, so only what report writes is compared.
        LogCapture log;
        ServiceErrorHandler::report(error);
        QCOMPARE(log.lines(), logged.isEmpty() ? QStringList() : QStringList{logged});
        // The expected toasts follow from the policy alone: ShowGenericToast gives one kRetry,
        // ShowNoAnswerToast gives one kNoAnswer, and Ignore or Silent give none.
        const QStringList toasts = policy == Policy::ShowGenericToast    ? QStringList{kRetry}
                                   : policy == Policy::ShowNoAnswerToast ? QStringList{kNoAnswer}
                                                                         : QStringList();
        QCOMPARE(shownMessages(), toasts);
        // Both toast texts must carry the same background value; with no toast the loop checks
        // nothing.
        for (const platform::Toast& toast : platform::ToastPresenter::instance().history()) {
            QCOMPARE(toast.background.rgba(), 0xB2E10700u);
        }
    }

    // Calls failing together make one toast; a failure after it has gone makes another.
    void aGenericToastOnScreenIsNotRepeated() {
        // One captured refusal is reported three times below.
        const std::exception_ptr error = caught(transport(QNetworkReply::ConnectionRefusedError));
        ServiceErrorHandler::report(error);
        // While the generic toast is still up, an unusable answer adds nothing, so the history
        // holds a single kRetry.
        ServiceErrorHandler::reportUnusableAnswer(QStringLiteral("unknown step 4-3"));
        QCOMPARE(shownMessages(), QStringList{kRetry});

        // A toast with different text, queued behind the generic one.
        ToastHelper::showError(QStringLiteral("Sai mã OTP"));
        clock_->advance(5000);
        // The service's message still waits its turn; the generic toast has gone.
        ServiceErrorHandler::report(error);
        // The history keeps the order of showing: the first generic toast, then the waiting OTP
        // message, then a new generic toast.
        QCOMPARE(shownMessages(), (QStringList{kRetry, "Sai mã OTP", kRetry}));
        // This report comes while the second generic toast still stands, so it is not added and
        // the count stays at 2.
        ServiceErrorHandler::report(error);
        QCOMPARE(shownMessages().count(kRetry), 2);
    }

    void attemptTellsWhetherTheCallWentThrough() {
        // On success attempt wraps the value, 7, and shows nothing.
        auto ok = []() -> QCoro::Task<int> { co_return 7; };
        auto broken = []() -> QCoro::Task<int> {
            // The throw comes before co_return, so the task fails as soon as it runs; the
            // co_return only makes the lambda a coroutine.
            throw DecodingError(QStringLiteral("not JSON"));
            co_return 0;
        };
        QCOMPARE(QCoro::waitFor(ServiceErrorHandler::attempt(ok())), std::optional<int>(7));
        QCOMPARE(shownMessages(), QStringList());
        // A DecodingError is Undecodable with ShowGenericToast, so the failed attempt gives
        // nullopt and one kRetry.
        QCOMPARE(QCoro::waitFor(ServiceErrorHandler::attempt(broken())), std::nullopt);
        QCOMPARE(shownMessages(), QStringList{kRetry});
    }

    // A caller can tell a call that got no answer in time, and may have gone through, from one
    // that failed.
    void attemptTellsTheKindOfFailure() {
        auto late = []() -> QCoro::Task<int> {
            throw TransportError(QNetworkReply::TimeoutError, QStringLiteral("no answer"));
            co_return 0;
        };
        auto refused = []() -> QCoro::Task<> {
            throw TransportError(QNetworkReply::ConnectionRefusedError, QStringLiteral("refused"));
            co_return;
        };
        auto fine = []() -> QCoro::Task<> { co_return; };
        // attempt writes the kind of a failure here when given its address.
        std::optional<Kind> failure;
        QCOMPARE(QCoro::waitFor(ServiceErrorHandler::attempt(late(), &failure)), std::nullopt);
        QCOMPARE(failure, std::optional<Kind>(Kind::TimedOut));
        QVERIFY(!QCoro::waitFor(ServiceErrorHandler::attempt(refused(), &failure)));
        QCOMPARE(failure, std::optional<Kind>(Kind::NoConnection));
        // Emptied so that the successful call below is checked against an empty value, not a
        // leftover kind.
        failure.reset();
        QVERIFY(QCoro::waitFor(ServiceErrorHandler::attempt(fine(), &failure)));
        QCOMPARE(failure, std::nullopt);
        // The time-out shows the no-answer text and the refusal the generic one, in the order the
        // calls failed.
        QCOMPARE(shownMessages(), (QStringList{kNoAnswer, kRetry}));
    }

private:
    // Made anew in init and dropped in cleanup.
    std::unique_ptr<ManualClock> clock_;
};

QTEST_MAIN(ServiceErrorHandlerTest)
#include "service_error_handler_test.moc"
