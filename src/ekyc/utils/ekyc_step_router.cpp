/*
 * Maps the last step reported for an application to the page that resumes it. stepOf sorts the
 * step text into one kind; knows() checks that the kind is not Unknown, and pageFor() builds a new
 * page for it.
 */
#include "ekyc/utils/ekyc_step_router.h"

#include <QStringList>

#include "ekyc/step_four/ekyc_step_four_point_one.h"
#include "ekyc/step_four/ekyc_step_four_point_two.h"
#include "ekyc/step_three/ekyc_step_three.h"
#include "ekyc/step_two/ekyc_step_two.h"

namespace ekyc {

namespace {

enum class Step { Unknown, StepTwo, StepThree, FourPointOne, FourPointTwo };

// Prefix tests come first, so any text starting with '1' or '2' matches whatever follows: "1-4"
// gives StepTwo and "2" gives StepThree. Text for steps 3 and 4 must match exactly, so "3-3" gives
// FourPointOne, while "3-4" and an empty text give Unknown.
Step stepOf(const QString& lastStep) {
    if (lastStep.startsWith(QLatin1Char('1'))) {
        return Step::StepTwo;
    }
    if (lastStep.startsWith(QLatin1Char('2'))) {
        return Step::StepThree;
    }
    static const QStringList cardSteps{"3-0", "3-1", "3-2"};
    if (cardSteps.contains(lastStep)) {
        return Step::StepThree;
    }
    if (lastStep == QLatin1String("3-3")) {
        return Step::FourPointOne;
    }
    if (lastStep == QLatin1String("4-1") || lastStep == QLatin1String("4-2")) {
        return Step::FourPointTwo;
    }
    return Step::Unknown;
}

}  // namespace

bool EKycStepRouter::knows(const QString& lastStep) {
    return stepOf(lastStep) != Step::Unknown;
}

// Each call builds a fresh page and keeps no reference to it. Only Unknown gives null, so whenever
// knows() is true this returns a page.
platform::Page* EKycStepRouter::pageFor(const QString& lastStep) {
    switch (stepOf(lastStep)) {
        case Step::StepTwo:
            return new EKycStepTwo(QString());
        case Step::StepThree:
            return new EKycStepThree();
        case Step::FourPointOne:
            return new EKycStepFourPointOne();
        case Step::FourPointTwo:
            return new EKycStepFourPointTwo();
        case Step::Unknown:
            break;
    }
    return nullptr;
}

}  // namespace ekyc
