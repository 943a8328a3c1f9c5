/*
 * Opens EKycStepFourConfirm over a page named EKycStepFourPointTwo in a ModuleHarness and checks
 * its declaration texts, the links inside them, and its cancel and confirm buttons. init installs
 * a RecordingUrlOpener as the platform's URL opener, so each tapped link is recorded as asked,
 * tried or opened where the tests can read it back. cleanup unsets the opener before the harness
 * goes. tap uses pointOfText to find the pixel of given words inside a paragraph label and clicks
 * there, so the link tests hit only the linked words.
 */
#include <QLabel>
#include <QTest>
#include <QTextDocumentFragment>

#include "../../success/label_links.h"
#include "ekyc/components/ekyc_button_action.h"
#include "ekyc/components/ekyc_button_action_no_bg.h"
#include "ekyc/ekyc_otp/ekyc_otp.h"
#include "ekyc/step_four/ekyc_step_four_confirm.h"
#include "ekyc/step_four/ekyc_step_four_notifier.h"
#include "ekyc/step_one/ekyc_step_one_notifier.h"
#include "ekyc/utils/ekyc_config.h"
#include "platform/links/recording_url_opener.h"
#include "platform/ui/navigator.h"
#include "support/layout_check.h"
#include "support/module_harness.h"
#include "support/service_paths.h"

using namespace ekyc;
using namespace service_paths;

namespace {

// The page the confirmation opens over.
class ServicesPage : public platform::Page {
public:
    ServicesPage() { setObjectName(QStringLiteral("EKycStepFourPointTwo")); }
};

}  // namespace

class EKycStepFourConfirmTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        module_ = std::make_unique<ModuleHarness>();
        opener_ = std::make_unique<platform::RecordingUrlOpener>();
        platform::UrlOpener::setInstance(opener_.get());
        module_->navigator()->push(new ServicesPage());
        confirm_ = new EKycStepFourConfirm();
        module_->navigator()->push(confirm_);
        // processEvents lets both pushes settle before any test reads the stack.
        QCoreApplication::processEvents();
    }

    void cleanup() {
        // The opener is unset first, so nothing torn down with the harness can reach the recorder
        // after it is destroyed.
        platform::UrlOpener::setInstance(nullptr);
        module_.reset();
    }

    void declarationsReadAsWritten() {
        QStringList texts;
        for (auto* paragraph : confirm_->paragraphs()) {
            // fromHtml then toPlainText strips the link markup, so the comparison sees the words a
            // reader sees. Each doubled space before a link comes from the space after the comma
            // plus the link's own leading space.
            texts << QTextDocumentFragment::fromHtml(paragraph->text()).toPlainText();
        }
        QCOMPARE(texts,
                 (QStringList{
                     "Tôi xác nhận",
                     "• Tôi là người duy nhất kiểm soát các hoạt động và hưởng lợi từ tài khoản",
                     "• Đã đọc và đồng ý với các Điều kiện giao dịch chung về Tài khoản thanh "
                     "toán,  Thẻ ghi nợ và  Dịch vụ ngân hàng điện tử",
                     "• Đã đọc và đồng ý với các nội dung Giấy đăng ký kiêm hợp đồng. Bằng việc "
                     "bấm Xác nhận Tôi đồng ý với các nội dung nêu trên"}));
        QVERIFY_LAYOUT(module_->checkLayoutAndSave("ekyc_step_four_confirm.png"));
    }

    void termsLinksOpenTheBanksDocuments_data() {
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("address");
        // Each row names a link's text, leading space included, and the EKycConfig address it must
        // open.
        QTest::newRow("current account")
            << " Tài khoản thanh toán" << EKycConfig::currentAccountTermsUrl();
        QTest::newRow("debit card") << " Thẻ ghi nợ" << EKycConfig::debitCardTermsUrl();
        QTest::newRow("e-banking")
            << " Dịch vụ ngân hàng điện tử" << EKycConfig::eBankingTermsUrl();
    }

    void termsLinksOpenTheBanksDocuments() {
        QFETCH(QString, link);
        QFETCH(QString, address);
        tap(2, link);
        // QTRY because the opener may be called after the click returns; exactly one URL is
        // opened, no toast shows, and the stack is unchanged.
        QTRY_COMPARE(opener_->opened, QList<QUrl>{QUrl(address)});
        QVERIFY(module_->toastTexts().isEmpty());
        QCOMPARE(module_->stack(),
                 (QStringList{"EKycStepOne", "EKycStepFourPointTwo", "EKycStepFourConfirm"}));
    }

    // Each link, refused by the platform or taken and then not opened.
    void aLinkThePhoneCannotOpenShowsADarkToast_data() {
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("openable");
        const QList<QPair<QString, QString>> links{
            {" Tài khoản thanh toán", EKycConfig::currentAccountTermsUrl()},
            {" Thẻ ghi nợ", EKycConfig::debitCardTermsUrl()},
            {" Dịch vụ ngân hàng điện tử", EKycConfig::eBankingTermsUrl()}};
        // Two rows per link. With openable false the platform refuses the link outright; with
        // openable true it accepts the link, but opens is false, so the open then fails.
        for (const auto& [link, address] : links) {
            // trimmed drops the link's leading space from the row name.
            QTest::addRow("%s refused", qPrintable(link.trimmed())) << link << address << false;
            QTest::addRow("%s opening fails", qPrintable(link.trimmed()))
                << link << address << true;
        }
    }

    void aLinkThePhoneCannotOpenShowsADarkToast() {
        QFETCH(QString, link);
        QFETCH(QString, address);
        QFETCH(bool, openable);
        opener_->openable = openable;
        opener_->opens = false;
        tap(2, link);
        // Both kinds of failure end in the same single dark toast.
        QTRY_COMPARE(module_->toastTexts(), QStringList{"dark: Lỗi không tìm thấy Kestal TIV"});
        // Each link is asked about once; only an openable link gets a try, and nothing counts as
        // opened.
        QCOMPARE(opener_->asked, QList<QUrl>{QUrl(address)});
        QCOMPARE(opener_->tried.size(), openable ? 1 : 0);
        QVERIFY(opener_->opened.isEmpty());
        QCOMPARE(module_->stack().last(), QStringLiteral("EKycStepFourConfirm"));
    }

    void wordsAroundTheLinksDoNothing_data() {
        QTest::addColumn<int>("paragraph");
        QTest::addColumn<QString>("words");
        // The rows aim at plain words between or after the links; a click there must ask the
        // opener nothing.
        QTest::newRow("comma") << 2 << ", ";
        QTest::newRow("and") << 2 << " và ";
        QTest::newRow("before the links") << 2 << "Điều kiện giao dịch";
        QTest::newRow("after the contract") << 3 << "Bằng việc bấm";
    }

    void wordsAroundTheLinksDoNothing() {
        QFETCH(int, paragraph);
        QFETCH(QString, words);
        tap(paragraph, words);
        // A short fixed wait, because nothing is expected to happen and QTRY cannot wait for
        // something to stay absent.
        QTest::qWait(50);
        QVERIFY(opener_->asked.isEmpty());
        QCOMPARE(module_->stack().last(), QStringLiteral("EKycStepFourConfirm"));
    }

    void contractLinkOpensTheContractPage() {
        tap(3, " Giấy đăng ký kiêm hợp đồng");
        QTRY_COMPARE(module_->stack().last(), QStringLiteral("EKycContract"));
        // The contract page is pushed as an opaque page, unlike the confirm page, which is a
        // full-screen dialog.
        QCOMPARE(module_->navigator()->top()->kind(), platform::PageKind::Opaque);
    }

    void cancelGoesBackToTheServicesPage() {
        QTest::mouseClick(confirm_->cancelButton(), Qt::LeftButton);
        QCOMPARE(module_->stack(), (QStringList{"EKycStepOne", "EKycStepFourPointTwo"}));
        // Cancel pops the confirm page and sends no request.
        QVERIFY(module_->service().requests().isEmpty());
    }

    void confirmAsksForTheSigningOtp() {
        // The OTP page shows the phone of the registration made earlier in the run.
        StepOneResponseModel registered;
        registered.data.phoneT24 = "0912345678";
        module_->scope()->read<EKycStepOneNotifier>()->setStepOneResponseModel(registered);
        module_->service().script(kRegisterOtp, 200,
                                  R"({"status":"SUCCESS","code":"","message":"","path":""})", 300);
        QCOMPARE(confirm_->kind(), platform::PageKind::FullscreenDialog);
        QTest::mouseClick(confirm_->confirmButton(), Qt::LeftButton);
        // The spinner shows while the request runs; a second tap then asks for no second code.
        QTRY_VERIFY(confirm_->confirmButton()->isLoading());
        QTest::mouseClick(confirm_->confirmButton(), Qt::LeftButton);
        QTRY_COMPARE(module_->stack(), (QStringList{"EKycStepOne", "EKycStepFourPointTwo",
                                                    "EKycStepFourConfirm", "EKycOtp"}));
        auto* otp = qobject_cast<EKycOtp*>(module_->top());
        QCOMPARE(otp->type(), QStringLiteral("OTP_STEP_FOUR"));
        QCOMPARE(otp->leadCode(), QStringLiteral("LEAD-01"));
        const auto sent = module_->service().requestsTo(kRegisterOtp);
        // Only one request went out: the tap made during loading added none.
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.first().method, QStringLiteral("POST"));
        QTRY_VERIFY(!confirm_->confirmButton()->isLoading());
    }

    void aRefusedOtpRequestLeavesThePage() {
        module_->service().script(kRegisterOtp, 200,
                                  R"({"status":"FAIL","code":"","message":"Hết hạn","path":""})");
        QTest::mouseClick(confirm_->confirmButton(), Qt::LeftButton);
        // The service's message shows in a red toast, and the confirm page stays on top.
        QTRY_COMPARE(module_->toastTexts(), QStringList{"red: Hết hạn"});
        QTRY_VERIFY(!confirm_->confirmButton()->isLoading());
        QCOMPARE(module_->stack().last(), QStringLiteral("EKycStepFourConfirm"));
    }

private:
    void tap(int paragraph, const QString& words) {
        QLabel* label = confirm_->paragraphs().at(paragraph);
        const QPoint at = pointOfText(label, words);
        // A QVERIFY in a helper returns only from the helper, but the test is already marked
        // failed, so a missing word fails here instead of clicking an arbitrary spot.
        QVERIFY(label->rect().contains(at));
        QTest::mouseClick(label, Qt::LeftButton, {}, at);
    }

    std::unique_ptr<ModuleHarness> module_;
    std::unique_ptr<platform::RecordingUrlOpener> opener_;
    EKycStepFourConfirm* confirm_ = nullptr;
};

QTEST_MAIN(EKycStepFourConfirmTest)
#include "ekyc_step_four_confirm_test.moc"
