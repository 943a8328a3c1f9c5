#pragma once

#include <QString>

#include "platform/ui/page.h"

namespace ekyc {

// Step two: the choice of the account number.
class EKycStepTwo : public platform::Page {
    Q_OBJECT
public:
    explicit EKycStepTwo(QString lastStep);

    const QString& lastStep() const { return lastStep_; }

private:
    QString lastStep_;
};

}  // namespace ekyc
