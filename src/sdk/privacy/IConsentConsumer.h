#pragma once

#include "engine/core/rx/Event.h"

namespace Helvanta::Privacy {

// A service whose work depends on the player's consent, and which says when that changes.
class IConsentConsumer {
public:
    virtual ~IConsentConsumer() = default;

    virtual bool HasConsent() const = 0;
    Event<bool> HasConsentChanged;
};

}  // namespace Helvanta::Privacy
