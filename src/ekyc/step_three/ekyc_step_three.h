#pragma once

#include "platform/ui/page.h"

namespace ekyc {

// Step three: the introduction to the identity capture.
class EKycStepThree : public platform::Page {
    Q_OBJECT
public:
    EKycStepThree();
};

}  // namespace ekyc
