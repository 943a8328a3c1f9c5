#pragma once

#include <QPointer>

namespace ekyc {

// Removes a widget that is no longer shown; the next showing makes a fresh one.
template <class T>
void dropWidget(QPointer<T>& widget) {
    delete widget.data();
    widget = nullptr;
}

}  // namespace ekyc
