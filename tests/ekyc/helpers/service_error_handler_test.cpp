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

Q_DECLARE_METATYPE(std::function<void()>)

namespace {

const QString kRetry = QStringLiteral("Có lỗi xảy ra, vui lòng thử lại sau");

std::exception_ptr caught(const std::function<void()>& raise) {
    try {
        raise();
    } catch (...) {
        return std::current_exception();
    }
    return nullptr;
}

std::function<void()> transport(QNetworkReply::NetworkError error) {
    return [error] { throw TransportError(error, QStringLiteral("transport")); };
}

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
                                  << Policy::ShowGenericToast << "TransportError: transport";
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
        const std::exception_ptr error = caught(raise);
        QCOMPARE(ServiceErrorHandler::kindOf(error), kind);
        QCOMPARE(ServiceErrorHandler::policyFor(kind), policy);

        LogCapture log;
        ServiceErrorHandler::report(error);
        QCOMPARE(log.lines(), logged.isEmpty() ? QStringList() : QStringList{logged});
        QCOMPARE(shownMessages(),
                 policy == Policy::ShowGenericToast ? QStringList{kRetry} : QStringList());
        for (const platform::Toast& toast : platform::ToastPresenter::instance().history()) {
            QCOMPARE(toast.background.rgba(), 0xB2E10700u);
        }
    }

    // Calls failing together make one toast; a failure after it has gone makes another.
    void aGenericToastOnScreenIsNotRepeated() {
        const std::exception_ptr error = caught(transport(QNetworkReply::ConnectionRefusedError));
        ServiceErrorHandler::report(error);
        ServiceErrorHandler::reportUnusableAnswer(QStringLiteral("unknown step 4-3"));
        QCOMPARE(shownMessages(), QStringList{kRetry});

        ToastHelper::showError(QStringLiteral("Sai mã OTP"));
        clock_->advance(5000);
        // The service's message still waits its turn; the generic toast has gone.
        ServiceErrorHandler::report(error);
        QCOMPARE(shownMessages(), (QStringList{kRetry, "Sai mã OTP", kRetry}));
        ServiceErrorHandler::report(error);
        QCOMPARE(shownMessages().count(kRetry), 2);
    }

    void attemptTellsWhetherTheCallWentThrough() {
        auto ok = []() -> QCoro::Task<int> { co_return 7; };
        auto broken = []() -> QCoro::Task<int> {
            throw DecodingError(QStringLiteral("not JSON"));
            co_return 0;
        };
        QCOMPARE(QCoro::waitFor(ServiceErrorHandler::attempt(ok())), std::optional<int>(7));
        QCOMPARE(shownMessages(), QStringList());
        QCOMPARE(QCoro::waitFor(ServiceErrorHandler::attempt(broken())), std::nullopt);
        QCOMPARE(shownMessages(), QStringList{kRetry});
    }

private:
    std::unique_ptr<ManualClock> clock_;
};

QTEST_MAIN(ServiceErrorHandlerTest)
#include "service_error_handler_test.moc"
