/*
 * Drives the step-three pages as real widgets in the harness navigator: the introduction with its
 * rules text, the front and back reviews, the camera pages and the liveness instruction. Tests
 * push a page, click or press keys with QTest, and then check the navigator stack, the notifier's
 * stored images, toasts, and the URLs recorded by a RecordingUrlOpener. Some tests also check and
 * save layout screenshots through QVERIFY_LAYOUT. init resets the camera factory and installs the
 * opener before building the harness, and cleanup removes the opener only after the harness is
 * gone.
 */
#include <QScrollBar>
#include <QTest>
#include <QTextBrowser>

#include "ekyc/components/ekyc_button_action.h"
#include "ekyc/components/ekyc_button_action_no_bg.h"
#include "ekyc/components/ekyc_label_info.h"
#include "ekyc/step_three/ekyc_step_three.h"
#include "ekyc/step_three/ekyc_step_three_back_camera.h"
#include "ekyc/step_three/ekyc_step_three_back_camera_review.h"
#include "ekyc/step_three/ekyc_step_three_front_camera_review.h"
#include "ekyc/step_three/ekyc_step_three_liveness_instruction.h"
#include "ekyc/step_three/ekyc_step_three_notifier.h"
#include "ekyc/utils/ekyc_config.h"
#include "platform/camera/camera_controller.h"
#include "platform/camera/synthetic_camera_controller.h"
#include "platform/links/recording_url_opener.h"
#include "platform/ui/navigator.h"
#include "support/layout_check.h"
#include "support/module_harness.h"

using namespace ekyc;
using platform::RgbImage;

namespace {

// Builds an 86x54 card picture in a single colour, with the blue value chosen by the caller.
RgbImage card(uint8_t blue) {
    RgbImage image(86, 54);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            image.setPixel(x, y, RgbImage::pack(40, 120, blue));
        }
    }
    return image;
}

// Where the words stand in the rules box, in its viewport.
QPoint pointOf(QTextBrowser* rules, const QString& words) {
    // Finds the first occurrence of the words; the point is then placed 2 characters into the
    // match and 2 pixels right of the cursor, so that it falls inside the words rather than on
    // their edge, and ensureCursorVisible scrolls them into the viewport first.
    QTextCursor cursor = rules->document()->find(words);
    cursor.setPosition(cursor.selectionStart() + 2);
    rules->setTextCursor(cursor);
    rules->ensureCursorVisible();
    return rules->cursorRect(cursor).center() + QPoint(2, 0);
}

}  // namespace

class EKycStepThreePagesTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        // The camera factory is reset with an empty one before any harness or camera page is
        // built.
        platform::CameraController::setFactory({});
        platform::UrlOpener::setInstance(&opener_);
        // The opener is installed first and then reset in place, so the installed pointer stays
        // valid while the records from earlier tests are cleared.
        opener_ = {};
        module_ = std::make_unique<ModuleHarness>();
        holder_ = module_->scope()->read<EKycStepThreeNotifier>();
    }

    void cleanup() {
        module_.reset();
        // The opener is uninstalled only after the harness, and every page that might use it, has
        // been destroyed.
        platform::UrlOpener::setInstance(nullptr);
    }

    void termsLinkOpensTheGeneralTerms() {
        // The URL is set before the introduction is built, so its rules text carries it.
        EKycConfig::setGeneralTermsUrl("https://www.kestal.vn/-/media/terms.pdf");
        auto* page = pushIntro();
        QVERIFY_LAYOUT(module_->checkLayoutAndSave("ekyc_step_three.png"));
        QTest::mouseClick(page->rules()->viewport(), Qt::LeftButton, {},
                          pointOf(page->rules(), "Điều kiện giao dịch chung"));
        QTRY_COMPARE(opener_.opened, QList<QUrl>{QUrl("https://www.kestal.vn/-/media/terms.pdf")});
        // The platform was asked about exactly the URL it opened, and nothing else.
        QCOMPARE(opener_.asked, opener_.opened);
        QVERIFY(module_->toastTexts().isEmpty());
        // The rest of the text is no link.
        QTest::mouseClick(page->rules()->viewport(), Qt::LeftButton, {},
                          pointOf(page->rules(), "rửa tiền"));
        // Lets any late click handling run before the number of requests is counted.
        QCoreApplication::processEvents();
        QCOMPARE(opener_.asked.size(), 1);
    }

    // Refused by the platform, or taken and then not opened.
    void termsLinkThatCannotOpenShowsAToast_data() {
        QTest::addColumn<bool>("openable");
        QTest::newRow("refused") << false;
        QTest::newRow("opening fails") << true;
    }

    // When the URL is refused, nothing is tried; when it is accepted but opening fails, one
    // attempt is made. Both paths show the same dark toast and stay on the introduction.
    void termsLinkThatCannotOpenShowsAToast() {
        QFETCH(bool, openable);
        opener_.openable = openable;
        opener_.opens = false;
        auto* page = pushIntro();
        QTest::mouseClick(page->rules()->viewport(), Qt::LeftButton, {},
                          pointOf(page->rules(), "Điều kiện giao dịch chung"));
        QTRY_COMPARE(module_->toastTexts(), QStringList{"dark: Lỗi không tìm thấy trang web"});
        QCOMPARE(opener_.tried.size(), openable ? 1 : 0);
        QVERIFY(opener_.opened.isEmpty());
        QCOMPARE(module_->stack().last(), QStringLiteral("EKycStepThree"));
    }

    void startOpensANewFrontCameraEachTime() {
        auto* page = pushIntro();
        // Each click on start pushes a new front camera page; after a pop, a second click leaves
        // exactly one camera page on the stack.
        QTest::mouseClick(page->startButton(), Qt::LeftButton);
        QCOMPARE(module_->stack().last(), QStringLiteral("EKycStepThreeFrontCamera"));
        module_->navigator()->pop();
        QTest::mouseClick(page->startButton(), Qt::LeftButton);
        QCOMPARE(module_->stack(),
                 (QStringList{"EKycStepOne", "EKycStepThree", "EKycStepThreeFrontCamera"}));
    }

    // The camera pages have no back arrow: the phone's system back (Escape on this machine)
    // leaves them, page by page, down to step one.
    void systemBackLeavesTheCameraPages_data() {
        QTest::addColumn<bool>("front");
        QTest::newRow("front camera") << true;
        QTest::newRow("back camera") << false;
    }

    void systemBackLeavesTheCameraPages() {
        QFETCH(bool, front);
        auto* intro = pushIntro();
        if (front) {
            QTest::mouseClick(intro->startButton(), Qt::LeftButton);
        } else {
            // The back camera page is pushed directly, since the introduction's button leads only
            // to the front camera.
            module_->navigator()->push(new EKycStepThreeBackCamera());
        }
        QWidget* window = module_->navigator()->window();
        // Key clicks reach the pages only through an active window.
        QVERIFY(QTest::qWaitForWindowActive(window));
        // The stack holds step one, the introduction and the camera page.
        QCOMPARE(module_->stack().size(), 3);

        QTest::keyClick(window, Qt::Key_Escape);
        QCOMPARE(module_->stack(), (QStringList{"EKycStepOne", "EKycStepThree"}));
        QTest::keyClick(window, Qt::Key_Escape);
        QCOMPARE(module_->stack(), QStringList{"EKycStepOne"});
    }

    void frontReviewRetakesOrGoesOn() {
        holder_->setCapturedFrontImage(card(200));
        holder_->setIsCaptureFrontCameraError(true);
        // An empty expiry still gives a third label, with an empty value.
        auto* review = new EKycStepThreeFrontCameraReview(card(200), "LÊ VĂN C", "012345678", "");
        show(review);
        QVERIFY_LAYOUT(module_->checkLayoutAndSave("ekyc_step_three_front_camera_review_page.png"));
        QCOMPARE(labelValues(review), (QStringList{"LÊ VĂN C", "012345678", ""}));

        // Continue pushes the back camera page and keeps the front picture.
        QTest::mouseClick(review->continueButton(), Qt::LeftButton);
        QCOMPARE(module_->stack().last(), QStringLiteral("EKycStepThreeBackCamera"));
        QVERIFY(holder_->hasCapturedFrontImage());
        module_->navigator()->pop();

        // Retake pops the review back to step one and drops the front picture.
        QTest::mouseClick(review->retakeButton(), Qt::LeftButton);
        QCOMPARE(module_->stack(), QStringList{"EKycStepOne"});
        QVERIFY(!holder_->hasCapturedFrontImage());
        // The error box is the upload's business, not the retake's.
        QVERIFY(holder_->isCaptureFrontCameraError());
    }

    // The card type is matched case-sensitively: only "old_back" hides the expiry, while
    // "OLD_BACK" shows it like a chip card.
    void backReviewShowsTheExpiryUnlessOldCard_data() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QStringList>("values");
        QTest::newRow("old card") << "old_back" << QStringList{"01/01/2010"};
        QTest::newRow("old card in capitals")
            << "OLD_BACK" << QStringList{"01/01/2010", "02/02/2032"};
        QTest::newRow("chip card") << "chip_back" << QStringList{"01/01/2010", "02/02/2032"};
    }

    void backReviewShowsTheExpiryUnlessOldCard() {
        QFETCH(QString, type);
        QFETCH(QStringList, values);
        holder_->setCapturedBackImage(card(10));
        auto* review = new EKycStepThreeBackCameraReview(card(10), "01/01/2010", "02/02/2032",
                                                         "CỤC TRƯỞNG CỤC CẢNH SÁT", type);
        show(review);
        QCOMPARE(labelValues(review), values);
        QVERIFY_LAYOUT(
            module_->checkLayoutAndSave("ekyc_step_three_back_camera_review_" + type + ".png"));

        QTest::mouseClick(review->continueButton(), Qt::LeftButton);
        QCOMPARE(module_->stack().last(), QStringLiteral("EKycStepThreeLivenessInstruction"));
        module_->navigator()->pop();
        QTest::mouseClick(review->retakeButton(), Qt::LeftButton);
        QCOMPARE(module_->stack(), QStringList{"EKycStepOne"});
        QVERIFY(!holder_->hasCapturedBackImage());
    }

    void instructionStartsTheVideo() {
        auto* page = new EKycStepThreeLivenessInstruction();
        show(page);
        QVERIFY_LAYOUT(module_->checkLayoutAndSave("ekyc_step_three_liveness_instruction.png"));
        QTest::mouseClick(page->startButton(), Qt::LeftButton);
        QCOMPARE(module_->stack().last(), QStringLiteral("EKycStepThreeLiveness"));
        module_->navigator()->pop();
        QTest::mouseClick(page->startButton(), Qt::LeftButton);
        // A second click after the pop pushes a single new liveness page: step one, the
        // instruction and the liveness page.
        QCOMPARE(module_->stack().size(), 3);
    }

    void theFirstViewOfASmallPhoneShowsTheMainButtons_data() {
        QTest::addColumn<QString>("pageName");
        QTest::newRow("introduction") << "intro";
        QTest::newRow("front review") << "front";
        QTest::newRow("back review") << "back";
    }

    void theFirstViewOfASmallPhoneShowsTheMainButtons() {
        QFETCH(QString, pageName);
        QList<QAbstractButton*> buttons;
        if (pageName == "intro") {
            buttons << pushIntro()->startButton();
        } else {
            EKycStepThreeCameraReview* review = nullptr;
            if (pageName == "front") {
                review = new EKycStepThreeFrontCameraReview(card(200), "LÊ VĂN C", "012345678",
                                                            "01/01/1990");
            } else {
                review = new EKycStepThreeBackCameraReview(card(10), "01/01/2010", "02/02/2032",
                                                           "CỤC TRƯỞNG CỤC CẢNH SÁT", "chip_back");
            }
            show(review);
            buttons << review->retakeButton() << review->continueButton();
        }
        QWidget* window = module_->navigator()->window();
        // A small phone screen; settle lets the layout finish before the buttons' positions are
        // measured.
        window->resize(320, 640);
        LayoutCheck::settle(window);
        for (QAbstractButton* button : buttons) {
            // Each button's rectangle in window coordinates must lie wholly inside the window, and
            // the failure message gives its text and geometry.
            const QRect shown(button->mapTo(window, QPoint(0, 0)), button->size());
            QVERIFY2(window->rect().contains(shown),
                     qPrintable(QStringLiteral("%1 stands at %2,%3 %4x%5")
                                    .arg(button->text())
                                    .arg(shown.x())
                                    .arg(shown.y())
                                    .arg(shown.width())
                                    .arg(shown.height())));
        }
    }

private:
    EKycStepThree* pushIntro() {
        auto* page = new EKycStepThree();
        show(page);
        return page;
    }

    // Pushed and laid out, ready for a picture.
    void show(platform::Page* page) {
        module_->navigator()->push(page);
        QVERIFY(QTest::qWaitForWindowExposed(module_->navigator()->window()));
        QTest::qWait(20);
    }

    // Collects the values of the page's info labels, in findChildren order.
    static QStringList labelValues(QWidget* page) {
        QStringList values;
        for (auto* label : page->findChildren<EKycLabelInfo*>()) {
            values << label->value();
        }
        return values;
    }

    // Declared before module_, so it is destroyed after the harness and outlives every page that
    // may hold it.
    platform::RecordingUrlOpener opener_;
    std::unique_ptr<ModuleHarness> module_;
    EKycStepThreeNotifier* holder_ = nullptr;
};

QTEST_MAIN(EKycStepThreePagesTest)
#include "ekyc_step_three_pages_test.moc"
