#pragma once

#include "platform/ui/change_notifier.h"

namespace ekyc {

class FeeDetailModalNotifier : public platform::ChangeNotifier {
    Q_OBJECT
public:
    using ChangeNotifier::ChangeNotifier;
};

}  // namespace ekyc
