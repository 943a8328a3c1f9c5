#pragma once

#include "platform/ui/page.h"

namespace ekyc {

// Step 4.2: services and cards.
class EKycStepFourPointTwo : public platform::Page {
    Q_OBJECT
public:
    EKycStepFourPointTwo();
};

}  // namespace ekyc
