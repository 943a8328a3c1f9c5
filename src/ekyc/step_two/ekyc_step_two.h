/*
 * Declares the step-two page. The constructor takes the step the application goes on to, and the
 * accessors give read access to the widgets layOut makes; they stay null until onInserted has run.
 * build refreshes those widgets from the notifiers, and each private make function builds one
 * section of the page.
 */
#pragma once

#include <QCoro/QCoroTask>
#include <QString>

#include "platform/ui/page.h"

class QAbstractButton;
class QScrollArea;
class QWidget;

namespace ekyc {

class EKycAccountList;
class EKycButtonAction;
class EKycDropDownButton;
class EKycEditText;
class EKycRadio;
class EKycStepTwoNotifier;
class EKycStepTwoSelectButtons;
class EKycTextField;

// Step two: the choice of the account number. The customer keeps the phone number, or types a
// wanted ending, searches and picks one of the numbers found, or declines a special number.
class EKycStepTwo : public platform::Page {
    Q_OBJECT
public:
    explicit EKycStepTwo(QString lastStep);

    // Passed to the notifier on insertion; an empty value leads to step three after this step.
    const QString& lastStep() const { return lastStep_; }

    QAbstractButton* feeLink() const { return feeLink_; }
    EKycRadio* phoneRadio() const { return phoneRadio_; }
    EKycEditText* phoneField() const { return phoneField_; }
    EKycRadio* tailRadio() const { return tailRadio_; }
    EKycTextField* tailField() const { return tailField_; }
    QWidget* rangeChooser() const { return rangeChooser_; }
    EKycDropDownButton* rangeDropDown() const { return rangeDropDown_; }
    EKycButtonAction* mainButton() const { return main_; }
    EKycStepTwoSelectButtons* selectButtons() const { return selectButtons_; }
    EKycAccountList* accountList() const { return accountList_; }
    QAbstractButton* declineButton() const { return decline_; }
    QWidget* declineSpinner() const { return declineSpinner_; }
    QScrollArea* scrollArea() const { return scroll_; }

    // False on a mounted page while a phone, account or decline call runs; an unmounted page can
    // always be left.
    bool canLeave() const override;

protected:
    void onInserted() override;
    void build() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void layOut(EKycStepTwoNotifier* holder);
    QWidget* makeOffer();
    QWidget* makeKindChoice(EKycStepTwoNotifier* holder);
    QWidget* makeRangeChooser(EKycStepTwoNotifier* holder);
    QWidget* makeDeclineRow(EKycStepTwoNotifier* holder);
    QCoro::Task<> search(EKycStepTwoNotifier* holder);
    void revealResults();
    void onTailNumberChanged(const QString& text);
    void openFeeSchedule();

    // Kept until onInserted, which is the first point where the notifier can be read.
    QString lastStep_;
    QAbstractButton* feeLink_ = nullptr;
    EKycRadio* phoneRadio_ = nullptr;
    EKycEditText* phoneField_ = nullptr;
    EKycRadio* tailRadio_ = nullptr;
    EKycTextField* tailField_ = nullptr;
    QWidget* rangeChooser_ = nullptr;
    EKycDropDownButton* rangeDropDown_ = nullptr;
    EKycButtonAction* main_ = nullptr;
    EKycStepTwoSelectButtons* selectButtons_ = nullptr;
    EKycAccountList* accountList_ = nullptr;
    QWidget* declineRow_ = nullptr;
    QAbstractButton* decline_ = nullptr;
    QWidget* declineSpinner_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    // Set when a search found numbers, so the next build scrolls them into view; that build clears
    // it.
    bool revealAfterBuild_ = false;
};

}  // namespace ekyc
