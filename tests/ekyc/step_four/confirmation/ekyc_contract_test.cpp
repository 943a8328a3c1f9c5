/*
 * Opens an EKycContract over a plain page named EKycStepFourConfirm inside a ModuleHarness. The
 * tests check how the page turns the stored token into the contract address, loads that address in
 * a web view, logs it, and keeps navigation on the service's origin. Each test gets a fresh
 * harness from init, and storeToken writes the token before open pushes the page. The scripted
 * service answers and records requests so tests can count them. The origin rule is also checked
 * directly through RestrictedWebPage::allows, without any page.
 */
#include <QTest>
#include <QWebEngineView>

#include "ekyc/components/ekyc_button_action.h"
#include "ekyc/step_four/ekyc_contract.h"
#include "ekyc/utils/ekyc_config.h"
#include "platform/storage/key_value_store.h"
#include "platform/ui/navigator.h"
#include "platform/web/restricted_web_page.h"
#include "platform/web/web_view.h"
#include "support/layout_check.h"
#include "support/log_capture.h"
#include "support/module_harness.h"
#include "support/web_engine_setup.h"

using namespace ekyc;

namespace {

// Holds '/', '+', '=' and '&', each of which would change the meaning of a query string if sent
// unencoded.
const QString kToken = QStringLiteral("eyJhbGciOi.J9/x+y=z&next=1");
// The same token percent-encoded as a single query value, the form the request path must carry.
const QString kEncodedToken = QStringLiteral("eyJhbGciOi.J9%2Fx%2By%3Dz%26next%3D1");

// A named page under the contract, so the stack comparisons show where the agree button returns
// to.
class ConfirmPage : public platform::Page {
public:
    ConfirmPage() { setObjectName(QStringLiteral("EKycStepFourConfirm")); }
};

}  // namespace

class EKycContractTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        // kWebEngineReady comes from the web engine setup; without it every test here fails at
        // once instead of hanging on a view that cannot load.
        QVERIFY(kWebEngineReady);
        module_ = std::make_unique<ModuleHarness>();
        module_->navigator()->push(new ConfirmPage());
    }

    void cleanup() { module_.reset(); }

    void showsTheServicesContractForTheStoredToken() {
        // The scripted path starts with a slash while the base URL already ends in one, so
        // target.mid(1) drops it when the full address is built below.
        const QString target = "/contract?token=" + kEncodedToken;
        module_->service().script(
            target, {200, "<html><body><h3>Giấy đăng ký kiêm hợp đồng</h3></body></html>",
                     "text/html; charset=utf-8", 0});
        storeToken(kToken);
        LogCapture log;
        auto* contract = open();

        // QTRY waits, because the address is built asynchronously after the page opens.
        QTRY_VERIFY(contract->isContractUrlLoaded());
        // The token travels as one query value, whatever characters it holds.
        QCOMPARE(contract->contractUrl(), module_->service().baseUrl() + target.mid(1));
        QTRY_VERIFY(contract->webView());
        // FullyEncoded keeps the %2F, %2B, %3D and %26 escapes, so the view's URL matches
        // contractUrl exactly rather than in decoded form.
        QCOMPARE(contract->webView()->url().toString(QUrl::FullyEncoded), contract->contractUrl());
        // Exactly one request reaches the service for that path, so the view loaded the page once.
        QTRY_COMPARE(module_->service().requestsTo(target).size(), 1);

        // The build prints the address with the token masked.
        QCOMPARE(log.linesStartingWith("AAAA: ").last(),
                 "AAAA: " + module_->service().baseUrl() + "contract?token=***");
        // Every captured line is checked, so a print of the token anywhere else also fails the
        // test, not only the masked line.
        for (const QString& line : log.lines()) {
            QVERIFY2(!line.contains("eyJhbGciOi"), qPrintable(line));
        }
        // A short wait lets the web content paint before the layout picture.
        QTest::qWait(300);
        QVERIFY_LAYOUT(module_->checkLayoutAndSave("ekyc_contract.png"));

        QTest::mouseClick(contract->agreeButton(), Qt::LeftButton);
        // Agree pops the contract, leaving the confirm page on top of the harness's first page.
        QCOMPARE(module_->stack(), (QStringList{"EKycStepOne", "EKycStepFourConfirm"}));
    }

    void staysOnTheServicesOrigin() {
        storeToken(kToken);
        module_->service().script("/contract?token=" + kEncodedToken,
                                  {200, "<html><body>contract</body></html>", "text/html", 0});
        module_->service().script("/tutorial",
                                  {200, "<html><body>guide</body></html>", "text/html", 0});
        auto* contract = open();
        QTRY_VERIFY(contract->webView());
        auto* page = contract->webView()->page();
        QTRY_COMPARE(contract->webView()->view()->url().path(), QStringLiteral("/contract"));

        // A script-driven jump to another origin is refused and recorded in the page's refused
        // list.
        page->runJavaScript("window.location.href = 'http://example.invalid/phish';");
        QTRY_COMPARE(page->refused(), QList<QUrl>{QUrl("http://example.invalid/phish")});
        // A same-origin path is let through: the service sees the request, and the refused list
        // still holds only the earlier address.
        page->runJavaScript("window.location.href = '/tutorial';");
        QTRY_COMPARE(module_->service().requestsTo("/tutorial").size(), 1);
        QCOMPARE(page->refused().size(), 1);
    }

    void withoutATokenTheBoxStaysEmpty() {
        LogCapture log;
        auto* contract = open();
        QTest::qWait(100);
        // With no token in the store, the page builds no address, creates no view and sends
        // nothing.
        QVERIFY(!contract->isContractUrlLoaded());
        QVERIFY(!contract->webView());
        QVERIFY(module_->service().requests().isEmpty());
        // The log line is still written, with nothing after its prefix.
        QCOMPARE(log.linesStartingWith("AAAA: "), QStringList{"AAAA: "});
        QVERIFY_LAYOUT(module_->checkLayoutAndSave("ekyc_contract_without_token.png"));
        QTest::mouseClick(contract->agreeButton(), Qt::LeftButton);
        QCOMPARE(module_->stack(), (QStringList{"EKycStepOne", "EKycStepFourConfirm"}));
    }

    // The address carries the token: a plain-HTTP service away from this machine never gets it.
    void aPlainHttpServiceElsewhereGetsNoToken() {
        EKycConfig::setBaseUrl(QStringLiteral("http://0.0.0.0:%1/").arg(module_->service().port()));
        storeToken(kToken);
        auto* contract = open();
        QTest::qWait(300);
        QVERIFY(!contract->isContractUrlLoaded());
        QVERIFY(!contract->webView());
        QVERIFY(module_->service().requests().isEmpty());
    }

    // Each row pairs a URL with whether it may load when the page's origin is https on the default
    // port. Scheme, host and port must all match, and a written :443 equals the default.
    // Sub-domains, look-alike hosts, another port, plain http, and javascript: or data: URLs are
    // refused.
    void originRule_data() {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("same origin") << "https://onboarding.kestal.vn/contract?token=x" << true;
        QTest::newRow("default port written") << "https://onboarding.kestal.vn:443/a" << true;
        QTest::newRow("other host") << "https://evil.example/contract" << false;
        QTest::newRow("sub-domain") << "https://x.onboarding.kestal.vn/" << false;
        QTest::newRow("look-alike") << "https://onboarding.kestal.vn.evil.example/" << false;
        QTest::newRow("plain http") << "http://onboarding.kestal.vn/contract" << false;
        QTest::newRow("other port") << "https://onboarding.kestal.vn:8443/" << false;
        QTest::newRow("script url") << "javascript:alert(1)" << false;
        QTest::newRow("data url") << "data:text/html,<b>x</b>" << false;
    }

    void originRule() {
        QFETCH(QString, url);
        QFETCH(bool, allowed);
        QCOMPARE(
            platform::RestrictedWebPage::allows(QUrl("https://onboarding.kestal.vn/"), QUrl(url)),
            allowed);
    }

private:
    void storeToken(const QString& token) {
        // The write's result is not checked; [[maybe_unused]] silences the unused-variable
        // warning. The key JWT is where the page reads the token from.
        [[maybe_unused]] auto write = platform::KeyValueStore::instance().setString("JWT", token);
    }

    EKycContract* open() {
        auto* contract = new EKycContract();
        module_->navigator()->push(contract);
        // processEvents lets the push and the page's first layout run before the test inspects it.
        QCoreApplication::processEvents();
        return contract;
    }

    std::unique_ptr<ModuleHarness> module_;
};

QTEST_MAIN(EKycContractTest)
#include "ekyc_contract_test.moc"
