#pragma once

#include <QCoro/QCoroTask>
#include <QPixmap>

#include "platform/ui/page.h"

class QLabel;
class QTextBrowser;

namespace ekyc {

class EKycButtonAction;

// Step three: the introduction to the identity capture, with the rules on identity papers and
// the link to the general terms; "Bắt đầu" opens the front camera.
class EKycStepThree : public platform::Page {
    Q_OBJECT
public:
    EKycStepThree();

    QTextBrowser* rules() const { return rules_; }
    EKycButtonAction* startButton() const { return start_; }

    // Opens the general terms in the platform's handler of web links.
    QCoro::Task<> openUrl();

protected:
    void onInserted() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QTextBrowser* makeRules();
    void fitRules();

    QTextBrowser* rules_ = nullptr;
    EKycButtonAction* start_ = nullptr;
    QWidget* content_ = nullptr;
    QLabel* picture_ = nullptr;
    QPixmap card_;
};

}  // namespace ekyc
