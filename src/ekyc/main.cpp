/*
 * Starts the module. It first fills the shared camera list from the platform registry, then
 * declares each step's state holder in a provider scope. Last, it runs the application shell with
 * step one as its page, and step one gets the camera list.
 */
#include "ekyc/main.h"

#include "ekyc/ekyc_otp/ekyc_otp_notifier.h"
#include "ekyc/step_four/ekyc_step_four_notifier.h"
#include "ekyc/step_one/ekyc_step_one.h"
#include "ekyc/step_one/ekyc_step_one_notifier.h"
#include "ekyc/step_three/ekyc_step_three_liveness_notifier.h"
#include "ekyc/step_three/ekyc_step_three_notifier.h"
#include "ekyc/step_two/ekyc_step_two_notifier.h"
#include "ekyc/step_two/fee_modal/fee_detail_modal_notifier.h"
#include "platform/camera/camera_exception.h"
#include "platform/camera/camera_registry.h"
#include "platform/log/debug_log.h"
#include "platform/ui/app_host.h"
#include "platform/ui/application_shell.h"

namespace ekyc {

platform::CameraList cameras;

namespace {

// Each step notifier is declared here, so the pages under the shell can reach it.
std::unique_ptr<platform::ProviderScope> makeScope() {
    auto scope = std::make_unique<platform::ProviderScope>();
    scope->declare<EKycStepOneNotifier>();
    scope->declare<EKycOTPNotifier>();
    scope->declare<FeeDetailModalNotifier>();
    scope->declare<EKycStepTwoNotifier>();
    scope->declare<EKycStepFourNotifier>();
    scope->declare<EKycStepThreeNotifier>();
    scope->declare<EKycStepThreeLivenessNotifier>();
    return scope;
}

}  // namespace

QCoro::Task<> main() {
    // Cleared first, so a failed lookup leaves the list empty and not stale.
    cameras.clear();
    try {
        cameras = co_await platform::CameraRegistry::availableCameras();
    } catch (const platform::CameraException& e) {
        platform::DebugLog::print(QStringLiteral("Error in fetching the cameras: ") +
                                  QString::fromStdString(e.what()));
    }
    platform::AppHost::runApp(
        new platform::ApplicationShell(makeScope(), new EKycStepOne(cameras)));
}

}  // namespace ekyc
