/*
 * Shows the module's toasts. Both entry points go through present, which fixes the text colour and
 * the other toast settings and differs between the two only in background colour. The owning page
 * is passed on to the presenter unchanged.
 */
#include "ekyc/helpers/toast_helper.h"

namespace ekyc {

namespace {

void present(const QString& message, QRgb background, platform::Toast::Owner page) {
    platform::ToastPresenter::instance().show({message, QColor::fromRgba(background),
                                               QColor::fromRgba(0xFFFFFFFF), 14, 5,
                                               std::move(page)});
}

}  // namespace

void ToastHelper::show(const QString& message, platform::Toast::Owner page) {
    present(message, 0xB2000000, std::move(page));
}

void ToastHelper::showError(const QString& message, platform::Toast::Owner page) {
    present(message, 0xB2E10700, std::move(page));
}

}  // namespace ekyc
