/*
 * Drives an EKycOpenVirtualCard inside a plain host widget with mouse, keyboard and wheel input,
 * and checks what it reports through its three callbacks and what it shows after setState. init
 * builds a fresh host and block before every test and wires the callbacks to append into picked_,
 * questions_ and answers_. Each test therefore reads only the calls its own input caused. cleanup
 * destroys the host, and because the layout made the host the block's parent, the block goes with
 * it.
 */
#include <QComboBox>
#include <QDir>
#include <QTest>
#include <QVBoxLayout>

#include "ekyc/components/ekyc_drop_down_button.h"
#include "ekyc/components/ekyc_edit_text.h"
#include "ekyc/components/ekyc_text_field.h"
#include "ekyc/step_four/components/checked_buttons/ekyc_checked_button.h"
#include "ekyc/step_four/components/checked_buttons/ekyc_checked_buttons.h"
#include "ekyc/step_four/components/open_virtual_card/ekyc_open_virtual_card.h"
#include "support/layout_check.h"
#include "support/widget_input.h"

using namespace ekyc;

class EKycOpenVirtualCardTest : public QObject {
    Q_OBJECT

private slots:
    // QTest runs init before every test function on the same object, so the recorded lists are
    // emptied here; otherwise calls from an earlier test would leak into the comparisons.
    void init() {
        picked_.clear();
        questions_.clear();
        answers_.clear();
        EKycOpenVirtualCard::Callbacks callbacks;
        callbacks.onVirtualCardPicked = [this](int index) { picked_ << index; };
        callbacks.onSecretQuestionPicked = [this](const QString& value) { questions_ << value; };
        callbacks.onAnswerChanged = [this](const QString& text) { answers_ << text; };
        host_ = std::make_unique<QWidget>();
        block_ = new EKycOpenVirtualCard(callbacks);
        auto* layout = new QVBoxLayout(host_.get());
        layout->addWidget(block_);
        layout->addStretch();
        // A fixed 360 by 600 size gives the layout picture in errorsShowOnlyWhenSet the same
        // geometry on every run.
        host_->resize(360, 600);
        // Showing the host lays the widgets out, which gives the buttons the height that tap uses
        // for its click point.
        host_->show();
    }

    void cleanup() { host_.reset(); }

    void questionReportsTheTappedAnswer() {
        auto* question = block_->virtualCardQuestion();
        // Nothing is selected before the first tap, shown as -1.
        QCOMPARE(question->selectedIndex(), -1);
        tap(question->button(0));
        tap(question->button(1));
        // Each tap is reported in order, even when a selection already exists: tapping 0 then 1
        // gives {0, 1}.
        QCOMPARE(picked_, (QList<int>{0, 1}));
        QCOMPARE(question->selectedIndex(), 1);

        // A state from the record overrides the last tap: openVirtualCard 0 moves the selection
        // back from 1 to 0.
        EKycOpenVirtualCard::State state;
        state.openVirtualCard = 0;
        block_->setState(state);
        QCOMPARE(question->selectedIndex(), 0);
    }

    void securityQuestionReportsItsCode() {
        auto* combo = block_->securityQuestion()->comboBox();
        QCOMPARE(block_->securityQuestion()->shownTitle(), QStringLiteral("Họ và tên mẹ chủ thẻ"));
        // Only a pick from the menu counts: a wheel step or an arrow key over the box does not.
        combo->setFocus();
        QTest::keyClick(combo, Qt::Key_Down);
        wheel(combo, -120);
        QCOMPARE(questions_, QStringList{});
        // Picking the second menu entry reports its code, SQS, rather than the title, and the
        // shown title changes with it.
        pickFromMenu(block_->securityQuestion(), 1);
        QCOMPARE(questions_, QStringList{"SQS"});
        QCOMPARE(block_->securityQuestion()->shownTitle(),
                 QStringLiteral("Tên trường tiểu học của chủ thẻ"));

        // A record that holds the second question shows it.
        EKycOpenVirtualCard::State state;
        state.secretQuestion = "SQS";
        block_->setState(state);
        QCOMPARE(block_->securityQuestion()->selectedIndex(), 1);
        // Going back to SQM moves the selection to 0, so every setState replaces the earlier
        // selection instead of setting it only once.
        state.secretQuestion = "SQM";
        block_->setState(state);
        QCOMPARE(block_->securityQuestion()->selectedIndex(), 0);
    }

    void answerFieldWaitsForTheRecord() {
        // The answer field stays hidden until a state says the lead record has loaded.
        QVERIFY(!block_->answerField()->isVisibleTo(host_.get()));
        EKycOpenVirtualCard::State state;
        state.isLeadInfoLoaded = true;
        state.answerQuestion = "Lan";
        block_->setState(state);
        QVERIFY(block_->answerField()->isVisibleTo(host_.get()));
        QCOMPARE(block_->answerField()->text(), QStringLiteral("Lan"));

        auto* field = block_->answerField()->field();
        field->setFocus();
        // end(false) puts the cursor after the filled-in answer without selecting it, so the typed
        // characters are appended to Lan instead of replacing it.
        field->end(false);
        QTest::keyClicks(field, QString(40, QLatin1Char('x')));
        // Three letters already there plus forty typed would make 43, but the field stops at 35,
        // so the length limit also holds for keyboard input.
        QCOMPARE(field->text().size(), 35);
        // The last callback carries the capped text, so the owner never receives more than the
        // field shows.
        QCOMPARE(answers_.last(), field->text());
    }

    void errorsShowOnlyWhenSet() {
        QCOMPARE(block_->shownVirtualCardError(), QString());
        QCOMPARE(block_->shownAnswerError(), QString());
        EKycOpenVirtualCard::State state;
        state.isLeadInfoLoaded = true;
        state.errorVirtualCard =
            QStringLiteral("Quý khách vui lòng lựa chọn mở thẻ phi vật lý (Thẻ ảo) hoặc không");
        state.answerError = QStringLiteral("Vui lòng nhập câu trả lời");
        block_->setState(state);
        QCOMPARE(block_->shownVirtualCardError(), state.errorVirtualCard);
        QCOMPARE(block_->shownAnswerError(), state.answerError);
        // The layout is checked with both errors showing and pictured under that name.
        QVERIFY_LAYOUT(LayoutCheck::checkAndPicture(host_.get(), "ekyc_open_virtual_card.png"));
    }

private:
    static void tap(EKycCheckedButton* button) {
        // The click lands 10 pixels in from the left at mid-height, which stays inside the button
        // whatever its width.
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(10, button->height() / 2));
    }

    std::unique_ptr<QWidget> host_;
    EKycOpenVirtualCard* block_ = nullptr;
    QList<int> picked_;
    QStringList questions_;
    QStringList answers_;
};

QTEST_MAIN(EKycOpenVirtualCardTest)
#include "ekyc_open_virtual_card_test.moc"
