#include "ekyc/helpers/toast_helper.h"

#include "platform/ui/toast_presenter.h"

namespace ekyc {

namespace {

void present(const QString& message, QRgb background) {
    platform::ToastPresenter::instance().show(
        {message, QColor::fromRgba(background), QColor::fromRgba(0xFFFFFFFF), 14, 5});
}

}  // namespace

void ToastHelper::show(const QString& message) { present(message, 0xB2000000); }

void ToastHelper::showError(const QString& message) { present(message, 0xB2E10700); }

}  // namespace ekyc
