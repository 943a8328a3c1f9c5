#pragma once

#include <stdexcept>

namespace kit {

// Raised by the card entry when a frame cannot be judged; the callback is not called then.
class CardValidationError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace kit
