/*
 * Checks the module's small helpers: Throttler and Debouncer timing, EventHelper::registerEvent
 * sending events across the host's "event" method channel, and ToastHelper's toast styling. Each
 * timing test makes its own ManualClock, so time moves only through advance and the expected run
 * times are exact milliseconds. The event tests swap the host handler in and out of the channel
 * and reset it to none before they end.
 */
#include <QCoro/QCoroTask>
#include <QRegularExpression>
#include <QTest>

#include "ekyc/helpers/debouncer.h"
#include "ekyc/helpers/event_helper.h"
#include "ekyc/helpers/throttler.h"
#include "ekyc/helpers/toast_helper.h"
#include "platform/host/method_channel.h"
#include "platform/ui/toast_presenter.h"
#include "support/log_capture.h"
#include "support/manual_clock.h"

using namespace ekyc;

class HostHelpersTest : public QObject {
    Q_OBJECT

private slots:
    // Columns are the throttle window, the absolute times of the calls, and the times at which a
    // call ran. With 1000 ms, the call at 400 is dropped and 1100 runs. With 300 ms, 299 is
    // dropped but 300 runs, so a call exactly one window later is accepted.
    void throttlerDropsCallsInsideItsWindow_data() {
        QTest::addColumn<int>("window");
        QTest::addColumn<QList<int>>("calls");
        QTest::addColumn<QList<int>>("ran");
        QTest::newRow("1000 ms, call at 400 lost")
            << 1000 << QList<int>{0, 400, 1100} << QList<int>{0, 1100};
        QTest::newRow("window ends exactly")
            << 300 << QList<int>{0, 299, 300} << QList<int>{0, 300};
        QTest::newRow("calls far apart")
            << 300 << QList<int>{0, 500, 1000} << QList<int>{0, 500, 1000};
    }

    void throttlerDropsCallsInsideItsWindow() {
        QFETCH(int, window);
        QFETCH(QList<int>, calls);
        QFETCH(QList<int>, ran);
        ManualClock clock;
        Throttler throttler(window);
        QList<int> times;
        for (int at : calls) {
            // The clock is moved by the difference to reach each call's absolute time.
            clock.advance(at - clock.now());
            throttler.run([&] { times << clock.now(); });
        }
        QCOMPARE(times, ran);
    }

    // dispose clears the window: the second call runs at once with the clock unmoved, making two
    // runs.
    void disposedThrottlerRunsTheNextCallAtOnce() {
        ManualClock clock;
        Throttler throttler(300);
        int runs = 0;
        throttler.run([&] { ++runs; });
        throttler.dispose();
        throttler.run([&] { ++runs; });
        QCOMPARE(runs, 2);
    }

    // Calls at 0, 500 and 1000 each restart the 700 ms wait, so only call 2 runs, at 1700. At 1699
    // nothing has run, and after 5000 ms more there is still one run.
    void debouncerRunsOnlyTheLastOfABurst() {
        ManualClock clock;
        Debouncer debouncer(700);
        QList<QPair<int, int>> runs;  // (which call, when)
        for (int call : {0, 1, 2}) {
            clock.advance(call == 0 ? 0 : 500);
            debouncer.run([&, call] { runs.append({call, clock.now()}); });
        }
        clock.advance(699);
        QVERIFY(runs.isEmpty());
        clock.advance(1);
        QCOMPARE(runs, (QList<QPair<int, int>>{{2, 1700}}));
        clock.advance(5000);
        QCOMPARE(runs.size(), 1);
    }

    // Without a listener the call across the channel fails on a later turn; the module prints
    // nothing, warns of nothing and goes on, and the failed event is not delivered later.
    void registerEventWithoutAListenerIsDroppedQuietly() {
        // Any warning at all fails this test, so "quietly" covers warnings as well as the log.
        QTest::failOnWarning(QRegularExpression(".*"));
        platform::MethodChannel::setHostHandler("event", {});
        LogCapture log;
        EventHelper::registerEvent("registration_start", "");

        // A call of our own, sent after the event's, fails only once the event's call has failed.
        const auto refused = []() -> QCoro::Task<bool> {
            try {
                co_await platform::MethodChannel("event").invokeMethod("probe", {});
            } catch (const platform::MissingPluginException&) {
                co_return true;
            }
            co_return false;
        };
        QVERIFY(QCoro::waitFor(refused()));
        QCOMPARE(log.lines(), QStringList());

        QStringList received;
        // With a handler back, only the new event arrives; waiting 20 ms more proves the dropped
        // one is not replayed.
        platform::MethodChannel::setHostHandler("event", [&](const QString& m, const QVariant&) {
            received << m;
            return QVariant();
        });
        EventHelper::registerEvent("step_three", "step three front camera");
        QTRY_COMPARE(received, QStringList{"step_three"});
        QTest::qWait(20);
        QCOMPARE(received, QStringList{"step_three"});
        QCOMPARE(log.lines(), QStringList());
        platform::MethodChannel::setHostHandler("event", {});
    }

    void registerEventReachesTheHost() {
        QStringList received;
        platform::MethodChannel::setHostHandler("event", [&](const QString& m, const QVariant& a) {
            received << m + "|" + a.toString();
            return QVariant();
        });
        EventHelper::registerEvent("step_three", "step three front camera");
        // Delivery happens on a later turn of the event loop: nothing has arrived when
        // registerEvent returns.
        QVERIFY(received.isEmpty());
        QTRY_COMPARE(received, QStringList{"step_three|step three front camera"});
        platform::MethodChannel::setHostHandler("event", {});
    }

    void toastsCarryTheirColoursAndReturnAtOnce() {
        auto& presenter = platform::ToastPresenter::instance();
        // Clearing first makes the two toasts below indices 0 and 1 of the history.
        presenter.clearHistory();
        ToastHelper::show("Thông tin");
        ToastHelper::showError("Đã có lỗi xảy ra vui lòng thử lại sau");
        const auto& shown = presenter.history();
        // Both toasts are in the history as soon as the calls return, with no waiting.
        QCOMPARE(shown.size(), 2);
        QCOMPARE(shown[0].background.rgba(), 0xB2000000u);
        QCOMPARE(shown[1].background.rgba(), 0xB2E10700u);
        QCOMPARE(shown[1].message, QStringLiteral("Đã có lỗi xảy ra vui lòng thử lại sau"));
        // Only the background differs between plain and error toasts; text colour, font size 14
        // and 5 seconds are shared.
        for (const auto& toast : shown) {
            QCOMPARE(toast.textColour.rgba(), 0xFFFFFFFFu);
            QCOMPARE(toast.fontSize, 14);
            QCOMPARE(toast.seconds, 5);
        }
    }
};

QTEST_MAIN(HostHelpersTest)
#include "host_helpers_test.moc"
