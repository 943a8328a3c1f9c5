#pragma once

#include "platform/ui/page.h"

namespace ekyc {

// Step 4.1: additional information.
class EKycStepFourPointOne : public platform::Page {
    Q_OBJECT
public:
    EKycStepFourPointOne();
};

}  // namespace ekyc
