#pragma once

#include <QCoro/QCoroTask>
#include <QString>

#include "platform/ui/page.h"

class QLabel;

namespace ekyc {

class EKycButtonAction;
class EKycButtonActionNoBg;

// The confirmation of the application over page 4.2: three declarations with the links to the
// terms and the contract. "Xác nhận" asks for the signing OTP, "Hủy" goes back to page 4.2.
class EKycStepFourConfirm : public platform::Page {
    Q_OBJECT
public:
    EKycStepFourConfirm();

    // The declarations, first to last.
    QList<QLabel*> paragraphs() const { return paragraphs_; }
    EKycButtonAction* confirmButton() const { return confirm_; }
    EKycButtonActionNoBg* cancelButton() const { return cancel_; }

    bool canLeave() const override;

protected:
    void onInserted() override;
    void build() override;

private:
    void layOut();
    QWidget* makeCard();
    QLabel* addParagraph(const QString& html);
    void onLink(const QString& link);
    QCoro::Task<> openUrl(QString address);

    QList<QLabel*> paragraphs_;
    EKycButtonAction* confirm_ = nullptr;
    EKycButtonActionNoBg* cancel_ = nullptr;
};

}  // namespace ekyc
