#include <QCoreApplication>
#include <QTest>

#include "platform/host/method_channel.h"

using platform::ChannelClosedException;
using platform::MethodChannel;

namespace {

enum class Outcome { Waiting, Answered, Closed };

QCoro::Task<> call(Outcome* outcome) {
    try {
        co_await MethodChannel(QStringLiteral("event")).invokeMethod("step_three", 1);
        *outcome = Outcome::Answered;
    } catch (const ChannelClosedException&) {
        *outcome = Outcome::Closed;
    }
}

}  // namespace

// Each test makes and ends an application of its own: what matters is what a call still on its
// way meets when the application goes.
class MethodChannelTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { MethodChannel::setHostHandler("event", {}); }

    void aCallReachesTheHostOnALaterTurn() {
        int argc = 0;
        QCoreApplication app(argc, nullptr);
        QVariant received;
        MethodChannel::setHostHandler("event", [&](const QString&, const QVariant& argument) {
            received = argument;
            return QVariant();
        });
        Outcome outcome = Outcome::Waiting;
        [[maybe_unused]] auto running = call(&outcome);
        QCOMPARE(outcome, Outcome::Waiting);
        QTRY_COMPARE(outcome, Outcome::Answered);
        QCOMPARE(received, QVariant(1));
    }

    // The coroutine would otherwise wait for good and its frames leak.
    void aCallStillCrossingWhenTheApplicationEndsFails() {
        int handled = 0;
        Outcome outcome = Outcome::Waiting;
        {
            int argc = 0;
            QCoreApplication app(argc, nullptr);
            MethodChannel::setHostHandler("event", [&](const QString&, const QVariant&) {
                ++handled;
                return QVariant();
            });
            [[maybe_unused]] auto running = call(&outcome);
            QCOMPARE(outcome, Outcome::Waiting);
        }
        QCOMPARE(outcome, Outcome::Closed);
        QCOMPARE(handled, 0);
    }
};

QTEST_APPLESS_MAIN(MethodChannelTest)
#include "method_channel_test.moc"
