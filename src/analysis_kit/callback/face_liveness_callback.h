#pragma once

#include <QString>
#include <functional>

namespace kit {

// Every occlusion verdict: whether the result is VALID, the result's name and Vietnamese text.
using FaceLivenessCallback =
    std::function<void(bool accepted, const QString& name, const QString& message)>;

}  // namespace kit
