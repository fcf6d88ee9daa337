#pragma once

#include "engine/core/rx/Event.h"

namespace Helvanta {

// A lock that counts its holders, and says when the first comes and the last goes. It blocks nobody.
class Semaphore {
public:
    int Value() const { return _value; }
    bool IsLocked() const { return _value > 0; }
    bool IsUnlocked() const { return _value == 0; }

    void Raise();
    // One release too many goes to Exceptions::Throw.
    void Release();

    Event<> Locked;
    Event<> Unlocked;

private:
    int _value = 0;
};

}  // namespace Helvanta
