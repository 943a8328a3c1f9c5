#pragma once

#include <QString>

namespace platform {

// The phone's navigation around the module. Back from the module's first page leaves the module:
// the host is told over its own channel and returns the customer to the app beneath, as a phone
// does.
class SystemNavigator {
public:
    static inline const QString kChannel = QStringLiteral("system_navigator");
    static inline const QString kPop = QStringLiteral("pop");

    // Returns at once; the host acts on a later turn. A host that does not listen is logged.
    static void pop();
};

}  // namespace platform
