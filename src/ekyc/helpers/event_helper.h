#pragma once

#include <QString>

namespace ekyc {

// Tells the host app about moments of the flow over the channel "event".
class EventHelper {
public:
    // Returns at once; the host's answer and any failure of the call are ignored.
    static void registerEvent(const QString& name, const QString& argument);
};

}  // namespace ekyc
