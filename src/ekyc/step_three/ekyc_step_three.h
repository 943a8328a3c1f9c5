#pragma once

#include <QCoro/QCoroTask>

#include "platform/ui/page.h"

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

private:
    QTextBrowser* makeRules();

    QTextBrowser* rules_ = nullptr;
    EKycButtonAction* start_ = nullptr;
};

}  // namespace ekyc
