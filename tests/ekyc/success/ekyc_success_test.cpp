/*
 * Tests the success page that is built from a finish response. open wraps a JSON data object in a
 * SUCCESS envelope through finishOf, pushes an EKycSuccess and returns it. init installs a
 * RecordingUrlOpener as the platform UrlOpener instance, so link clicks are recorded in its asked,
 * tried and opened lists. The data-driven card test compares each label, value and value colour of
 * the account card in order. The link tests click the note at a text position found by
 * pointOfText, or click the login button, then read the recorder's lists, the harness's toasts and
 * the stack.
 */
#include <QLabel>
#include <QTest>
#include <nlohmann/json.hpp>

#include "ekyc/components/ekyc_button_action.h"
#include "ekyc/components/ekyc_dashed_seperator.h"
#include "ekyc/components/ekyc_label_info.h"
#include "ekyc/components/ekyc_text_line.h"
#include "ekyc/success/ekyc_success.h"
#include "ekyc/utils/ekyc_config.h"
#include "label_links.h"
#include "platform/links/recording_url_opener.h"
#include "platform/ui/navigator.h"
#include "support/layout_check.h"
#include "support/module_harness.h"

using namespace ekyc;

namespace {

using Rows = QList<QStringList>;  // each row: label, value, value colour

// Every field the card can show is filled in. fullName carries markup so the card test can prove
// it is shown as literal text.
const nlohmann::json kFull{
    {"fullName", "Nguyễn Văn <b>A</b>"},
    {"accountNumber", "1900123456"},
    {"fee", "1500000"},
    {"van", "9704000012"},
    {"timeOfHolding", "20/12/2026"},
    {"razUserName", "nguyenvana"},
    {"cardName", "VISA Velor"},
    {"addressReceiveCard",
     "Số 12 ngõ 34 phố Nguyễn Chí Thanh, Phường Láng Thượng, Quận Đống Đa, Hà Nội"},
    {"addressBranch", "Chi nhánh Sài Gòn"}};

// Only the data part varies; the status is SUCCESS in every test here.
FinishResponseModel finishOf(const nlohmann::json& data) {
    return FinishResponseModel::fromJson({{"status", "SUCCESS"}, {"data", data}});
}

}  // namespace

class EKycSuccessTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        module_ = std::make_unique<ModuleHarness>();
        opener_ = std::make_unique<platform::RecordingUrlOpener>();
        // Set before any page opens so that every link the page follows goes to the recorder.
        platform::UrlOpener::setInstance(opener_.get());
    }

    void cleanup() {
        // Cleared so the platform keeps no pointer to this recorder, which the next init replaces.
        platform::UrlOpener::setInstance(nullptr);
        module_.reset();
    }

    // Each row supplies the JSON data, the expected card rows in order as label, value and
    // #AARRGGBB colour, and a screenshot name. An empty name skips the layout check.
    void accountCardShowsTheFilledRows_data() {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<Rows>("rows");
        QTest::addColumn<QString>("screenshot");
        // Written in HexArgb form to match colour().name(QColor::HexArgb) in the test.
        const QString dark = "#ff2b343d";
        // A fee of "1500000" is expected as "1500000 VND": the amount appears as sent, with the
        // unit appended and no digit grouping.
        QTest::newRow("every text")
            << QByteArray::fromStdString(kFull.dump())
            << Rows{{"Họ và tên", "Nguyễn Văn <b>A</b>", dark},
                    {"Số tài khoản", "1900123456", dark},
                    {"Phí mở tài khoản", "1500000 VND", "#ff00b74f"},
                    {"Số tài khoản thu phí", "9704000012", dark},
                    {"Giao dịch cần thanh toán trước ", "20/12/2026", "#ffe10700"},
                    {"Tên đăng nhập KestalTIV", "nguyenvana", dark},
                    {"Hạn mức giao dịch", "100.000.000 VND/Tháng", dark},
                    {"Thẻ đăng ký", "VISA Velor", dark},
                    {"Địa chỉ nhận thẻ",
                     "Số 12 ngõ 34 phố Nguyễn Chí Thanh, Phường Láng Thượng, Quận Đống Đa, Hà Nội",
                     dark},
                    {"Chi nhánh giao dịch", "Chi nhánh Sài Gòn", dark}}
            << "ekyc_success_full.png";
        // Rows whose fields are absent are left out, while the limit row always appears. Without
        // cardName, the card row reads "Không đăng ký".
        QTest::newRow("name, number and login only")
            << QByteArray(
                   R"({"fullName":"Trần Thị B","accountNumber":"0912345678","razUserName":"ttb"})")
            << Rows{{"Họ và tên", "Trần Thị B", dark},
                    {"Số tài khoản", "0912345678", dark},
                    {"Tên đăng nhập KestalTIV", "ttb", dark},
                    {"Hạn mức giao dịch", "100.000.000 VND/Tháng", dark},
                    {"Thẻ đăng ký", "Không đăng ký", dark}}
            << "ekyc_success_minimal.png";
        // With only fee "0", the name and number rows are still present with empty values, and the
        // fee row appears even at zero. No screenshot is taken for this case.
        QTest::newRow("zero fee is shown as sent")
            << QByteArray(R"({"fee":"0"})")
            << Rows{{"Họ và tên", "", dark},
                    {"Số tài khoản", "", dark},
                    {"Phí mở tài khoản", "0 VND", "#ff00b74f"},
                    {"Hạn mức giao dịch", "100.000.000 VND/Tháng", dark},
                    {"Thẻ đăng ký", "Không đăng ký", dark}}
            << "";
    }

    void accountCardShowsTheFilledRows() {
        QFETCH(QByteArray, data);
        QFETCH(Rows, rows);
        QFETCH(QString, screenshot);
        // The row's bytes are parsed back into JSON before the page is opened.
        auto* page = open(nlohmann::json::parse(data.toStdString()));

        auto* card = page->findChild<QFrame*>("accountCard");
        QVERIFY(card);
        Rows shown;
        // Each EKycLabelInfo holds two EKycTextLine children: the first is the label, and the
        // second the value whose text, colour and format are checked.
        for (auto* info : card->findChildren<EKycLabelInfo*>()) {
            const auto lines = info->findChildren<EKycTextLine*>();
            shown << QStringList{lines.at(0)->text(), lines.at(1)->text(),
                                 lines.at(1)->colour().name(QColor::HexArgb)};
            // Service texts are shown as they are, never read as markup.
            QCOMPARE(lines.at(1)->textFormat(), Qt::PlainText);
        }
        QCOMPARE(shown, rows);
        // The card holds exactly two dashed separators in every data case.
        QCOMPARE(card->findChildren<EKycDashedSeperator*>().size(), 2);
        // The note on special numbers stands whatever was chosen.
        QVERIFY(page->note()->text().contains("Tài khoản số đẹp"));
        if (!screenshot.isEmpty()) {
            QVERIFY_LAYOUT(module_->checkLayoutAndSave(screenshot));
        }
    }

    void guideLinkOpensTheTutorialOfTheService() {
        auto* page = open(kFull);
        // The guide URL is built from the support base URL, which arrives later, so the test waits
        // for it before clicking.
        QTRY_VERIFY(page->isSupportBaseUrlLoaded());
        QCOMPARE(page->supportBaseUrl(), module_->service().baseUrl());

        // The words before the link do not react.
        QTest::mouseClick(page->note(), Qt::LeftButton, {}, pointOfText(page->note(), "Lưu ý"));
        // The 50 ms wait gives a queued open time to reach the recorder before asked is checked as
        // empty.
        QTest::qWait(50);
        QVERIFY(opener_->asked.isEmpty());

        QTest::mouseClick(page->note(), Qt::LeftButton, {},
                          pointOfText(page->note(), " Xem hướng dẫn"));
        // The guide is the service base URL with "tutorial" appended.
        const QUrl guide(module_->service().baseUrl() + "tutorial");
        QTRY_COMPARE(opener_->opened, QList<QUrl>{guide});
        QVERIFY(module_->toastTexts().isEmpty());
        // Following a link leaves the success page on top.
        QCOMPARE(module_->stack().last(), QStringLiteral("EKycSuccess"));
    }

    // Each link, refused by the platform or taken and then not opened.
    void linksThatCannotBeOpenedShowADarkToast_data() {
        // guide selects the note's link when true and the login button when false.
        QTest::addColumn<bool>("guide");
        // openable false makes the platform refuse the link; true lets it try, but opens is set
        // false in the test, so opening fails.
        QTest::addColumn<bool>("openable");
        QTest::addColumn<QString>("toast");
        // Two links, each either refused or failing, give four rows.
        for (const bool openable : {false, true}) {
            const char* how = openable ? "opening fails" : "refused";
            QTest::addRow("guide %s", how)
                << true << openable << "dark: Lỗi không tìm thấy Đường dẫn";
            QTest::addRow("login %s", how)
                << false << openable << "dark: Lỗi không tìm thấy Kestal TIV";
        }
    }

    void linksThatCannotBeOpenedShowADarkToast() {
        QFETCH(bool, guide);
        QFETCH(bool, openable);
        QFETCH(QString, toast);
        // Both switches are set before the page opens, so every link the page follows meets them.
        opener_->openable = openable;
        opener_->opens = false;
        auto* page = open(kFull);
        QTRY_VERIFY(page->isSupportBaseUrlLoaded());
        if (guide) {
            QTest::mouseClick(page->note(), Qt::LeftButton, {},
                              pointOfText(page->note(), " Xem hướng dẫn"));
        } else {
            QTest::mouseClick(page->loginButton(), Qt::LeftButton);
        }
        QTRY_COMPARE(module_->toastTexts(), QStringList{toast});
        QCOMPARE(opener_->asked.size(), 1);
        // A refused link is asked about but never tried; an accepted one is tried exactly once.
        QCOMPARE(opener_->tried.size(), openable ? 1 : 0);
        // In every row nothing is opened, and the toast is the only outcome.
        QVERIFY(opener_->opened.isEmpty());
        QCOMPARE(module_->stack().last(), QStringLiteral("EKycSuccess"));
    }

    void loginButtonOpensTheAppDownloadLink() {
        auto* page = open(kFull);
        QTest::mouseClick(page->loginButton(), Qt::LeftButton);
        // The login button opens the configured app-download URL as it stands.
        QTRY_COMPARE(opener_->opened, QList<QUrl>{QUrl(EKycConfig::appDownloadUrl())});
        QVERIFY(EKycConfig::appDownloadUrl().endsWith("/download_app"));
        QVERIFY(module_->toastTexts().isEmpty());
    }

private:
    EKycSuccess* open(const nlohmann::json& data) {
        // The page is pushed and events are processed so that it is shown before the test reads
        // its children.
        auto* page = new EKycSuccess(finishOf(data));
        module_->navigator()->push(page);
        QCoreApplication::processEvents();
        return page;
    }

    std::unique_ptr<ModuleHarness> module_;
    std::unique_ptr<platform::RecordingUrlOpener> opener_;
};

QTEST_MAIN(EKycSuccessTest)
#include "ekyc_success_test.moc"
