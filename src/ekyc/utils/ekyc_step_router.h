#pragma once

#include <QString>

#include "platform/ui/page.h"

namespace ekyc {

// The page of the step at which the service says an application stopped.
class EKycStepRouter {
public:
    // Null for an empty step (each caller decides that case) and for a step the module does not
    // know.
    static platform::Page* pageFor(const QString& lastStep);
    // Whether pageFor has a page for the step.
    static bool knows(const QString& lastStep);
};

}  // namespace ekyc
