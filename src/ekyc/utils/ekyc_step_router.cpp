#include "ekyc/utils/ekyc_step_router.h"

#include <QStringList>

#include "ekyc/step_four/ekyc_step_four_point_one.h"
#include "ekyc/step_four/ekyc_step_four_point_two.h"
#include "ekyc/step_three/ekyc_step_three.h"
#include "ekyc/step_two/ekyc_step_two.h"

namespace ekyc {

platform::Page* EKycStepRouter::pageFor(const QString& lastStep) {
    if (lastStep.startsWith(QLatin1Char('1'))) {
        return new EKycStepTwo(QString());
    }
    if (lastStep.startsWith(QLatin1Char('2'))) {
        return new EKycStepThree();
    }
    static const QStringList cardSteps{"3-0", "3-1", "3-2"};
    if (cardSteps.contains(lastStep)) {
        return new EKycStepThree();
    }
    if (lastStep == QLatin1String("3-3")) {
        return new EKycStepFourPointOne();
    }
    if (lastStep == QLatin1String("4-1") || lastStep == QLatin1String("4-2")) {
        return new EKycStepFourPointTwo();
    }
    return nullptr;
}

}  // namespace ekyc
