/*
 * Tests that a WebView keeps to the origin it opened on, each against fake onboarding services on
 * loopback. Redirects inside that origin are followed, even in chains. Redirects to another origin
 * are recorded by the page's refused() list and logged by host alone, and no request ever reaches
 * the other service. The token query never shows in any log line. RestrictedWebPage::allows is
 * also checked directly against a table of origins and URLs.
 */
#include <QSignalSpy>
#include <QTest>
#include <QWebEngineView>

#include "platform/web/restricted_web_page.h"
#include "platform/web/web_view.h"
#include "support/fake_onboarding_service.h"
#include "support/log_capture.h"
#include "support/web_engine_setup.h"

using platform::RestrictedWebPage;
using platform::WebView;

// The contract page's view keeps to the origin it was opened on: a redirect of the page to
// another origin is refused before anything is asked there.
class WebViewTest : public QObject {
    Q_OBJECT

private slots:
    // Runs before each test and each data row, so every case fails at once when kWebEngineReady is
    // false.
    void init() { QVERIFY(kWebEngineReady); }

    void redirects_data() {
        QTest::addColumn<QString>("location");     // <here>: the service's port, <there>: another's
        QTest::addColumn<QString>("refusedHost");  // "" when followed
        // An empty refusedHost means the redirect is expected to be followed and nothing refused.
        QTest::newRow("same origin") << "http://127.0.0.1:<here>/contract-2"
                                     << "";
        QTest::newRow("other host") << "http://localhost:<there>/contract-2"
                                    << "localhost";
        QTest::newRow("other port") << "http://127.0.0.1:<there>/contract-2"
                                    << "127.0.0.1";
        QTest::newRow("any address") << "http://0.0.0.0:<there>/contract-2"
                                     << "0.0.0.0";
    }

    void redirects() {
        QFETCH(QString, location);
        QFETCH(QString, refusedHost);
        FakeOnboardingService service;
        FakeOnboardingService elsewhere;
        location.replace("<here>", QString::number(service.port()))
            .replace("<there>", QString::number(elsewhere.port()));
        // A 302 with an empty body whose only extra header is the row's Location.
        FakeOnboardingService::Answer moved{302, "", "text/html"};
        moved.headers = {{"Location", location.toUtf8()}};
        // The scripted path includes the query, so the view's first request must carry token=abc
        // as written.
        service.script("/contract?token=abc", moved);
        const FakeOnboardingService::Answer page{200, "<html><body>contract</body></html>",
                                                 "text/html"};
        service.script("/contract-2", page);
        // Both services serve the same page, so a redirect that was wrongly followed would show up
        // in elsewhere.requests().
        elsewhere.script("/contract-2", page);

        // Created before the view so every line the page logs is captured.
        LogCapture log;
        WebView view(QUrl(service.baseUrl() + "contract?token=abc"));
        view.resize(360, 480);
        view.show();
        // One request to the start URL proves the view loaded it before the redirect is judged.
        QTRY_COMPARE(service.requestsTo("/contract?token=abc").size(), 1);
        if (refusedHost.isEmpty()) {
            QTRY_COMPARE(service.requestsTo("/contract-2").size(), 1);
            QTRY_COMPARE(view.view()->url().path(), QStringLiteral("/contract-2"));
            QVERIFY(view.page()->refused().isEmpty());
            return;
        }
        // QTRY_COMPARE polls until the refusal is recorded, and the comparison is by QUrl, not by
        // string.
        QTRY_COMPARE(view.page()->refused(), QList<QUrl>{QUrl(location)});
        // Gives a late request to the other service time to arrive before asserting that none did.
        QTest::qWait(200);
        QVERIFY(elsewhere.requests().isEmpty());
        // Exactly one "Web page: " line, and it names only the refused host, not the full URL.
        QCOMPARE(log.linesStartingWith("Web page: "),
                 QStringList{"Web page: redirect to " + refusedHost + " refused"});
        // No log line may carry the token query, whether the redirect was followed or refused.
        for (const QString& line : log.lines()) {
            QVERIFY2(!line.contains("token=abc"), qPrintable(line));
        }
    }

    // A chain within the origin is followed to its end, each hop under the rule; the web engine
    // ends a loop itself (after 20 redirects), and nothing of it goes elsewhere.
    void redirectChains_data() {
        QTest::addColumn<int>("hops");
        QTest::addColumn<int>("leavesAt");  // the hop that goes to another origin, or 0
        QTest::addColumn<bool>("lands");
        QTest::newRow("2 hops") << 2 << 0 << true;
        QTest::newRow("5 hops") << 5 << 0 << true;
        QTest::newRow("leaving at the third hop") << 5 << 3 << false;
        // hops of -1 makes /contract redirect to itself; the engine ends the loop and loadFinished
        // reports false.
        QTest::newRow("loop") << -1 << 0 << false;
    }

    void redirectChains() {
        QFETCH(int, hops);
        QFETCH(int, leavesAt);
        QFETCH(bool, lands);
        FakeOnboardingService service;
        FakeOnboardingService elsewhere;
        const auto moved = [](const QString& to) {
            FakeOnboardingService::Answer redirect{302, "", "text/html"};
            redirect.headers = {{"Location", to.toUtf8()}};
            return redirect;
        };
        const FakeOnboardingService::Answer page{200, "<html><body>contract</body></html>",
                                                 "text/html"};
        const QString there = QStringLiteral("http://localhost:%1/hop/0").arg(elsewhere.port());
        // /contract, then /hop/<n> down to /hop/0, the page; a loop goes back to /contract.
        service.script(
            "/contract?token=abc",
            moved(hops < 0 ? "/contract?token=abc" : QStringLiteral("/hop/%1").arg(hops - 1)));
        // Scripts /hop/(hops-1) down to /hop/1, each pointing one lower; with hops 5 the chain is
        // /contract, /hop/4, /hop/3, /hop/2, /hop/1, /hop/0. With hops -1 the loop body never
        // runs.
        for (int hop = hops - 1; hop > 0; --hop) {
            // Counts redirects from the start: with hops 5 and leavesAt 3, hop 3 gives 5 - 3 + 1 =
            // 3, so /hop/3 redirects to the other service as the third redirect.
            const bool leaves = hops - hop + 1 == leavesAt;
            service.script(QStringLiteral("/hop/%1").arg(hop),
                           moved(leaves ? there : QStringLiteral("/hop/%1").arg(hop - 1)));
        }
        service.script("/hop/0", page);
        elsewhere.script("/hop/0", page);

        LogCapture log;
        WebView view(QUrl(service.baseUrl() + "contract?token=abc"));
        // Connected before show() so the single loadFinished of the whole chain is caught.
        QSignalSpy loaded(view.view(), &QWebEngineView::loadFinished);
        view.resize(360, 480);
        view.show();
        QTRY_COMPARE(loaded.size(), 1);
        // The signal's argument is the load's success flag; a refused hop or an ended loop gives
        // false.
        QCOMPARE(loaded.first().first().toBool(), lands);
        if (lands) {
            QCOMPARE(view.view()->url().path(), QStringLiteral("/hop/0"));
            // The final page is requested exactly once, so no hop was repeated.
            QCOMPARE(service.requestsTo("/hop/0").size(), 1);
        }
        // Only a chain that leaves records a refusal; a loop ended by the engine records none.
        QCOMPARE(view.page()->refused(), leavesAt > 0 ? QList<QUrl>{QUrl(there)} : QList<QUrl>());
        QVERIFY(elsewhere.requests().isEmpty());
        for (const QString& line : log.lines()) {
            QVERIFY2(!line.contains("token=abc"), qPrintable(line));
        }
    }

    void originRule_data() {
        QTest::addColumn<QString>("origin");
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("same origin") << "https://onboarding.kestal.vn/"
                                     << "https://onboarding.kestal.vn/contract?token=x" << true;
        // An explicit :443 on https counts as the same origin as the URL without a port.
        QTest::newRow("default port written") << "https://onboarding.kestal.vn/"
                                              << "https://onboarding.kestal.vn:443/a" << true;
        QTest::newRow("other host") << "https://onboarding.kestal.vn/"
                                    << "https://evil.example/contract" << false;
        QTest::newRow("plain http") << "https://onboarding.kestal.vn/"
                                    << "http://onboarding.kestal.vn/contract" << false;
        QTest::newRow("loopback over plain http") << "http://127.0.0.1:8080/"
                                                  << "http://127.0.0.1:8080/contract" << true;
        QTest::newRow("any address over plain http, also on its own origin")
            << "http://0.0.0.0:8080/"
            << "http://0.0.0.0:8080/contract" << false;
        QTest::newRow("named host over plain http, also on its own origin")
            << "http://onboarding.kestal.vn/"
            << "http://onboarding.kestal.vn/contract" << false;
    }

    void originRule() {
        QFETCH(QString, origin);
        QFETCH(QString, url);
        QFETCH(bool, allowed);
        // allows is static, so the rule is checked without a page or a view.
        QCOMPARE(RestrictedWebPage::allows(QUrl(origin), QUrl(url)), allowed);
    }
};

QTEST_MAIN(WebViewTest)
#include "web_view_test.moc"
