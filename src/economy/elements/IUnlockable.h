#pragma once

#include "engine/core/reflection/Enum.h"
#include "framework/values/BigValue.h"

enum class LockStatus { Locked = 0, UnlockPossible = 1, DuringUnlock = 2, Unlocked = 3, PrestigeLocked = 4 };
DESCRIBE_ENUM(LockStatus, Locked, UnlockPossible, DuringUnlock, Unlocked, PrestigeLocked);

// A line, an island or a site as something that starts closed. Whoever unlocks it takes the payment.
class IUnlockable {
public:
    virtual ~IUnlockable() = default;

    virtual LockStatus GetStatus() const = 0;
    virtual void SetStatusInstant(LockStatus status, bool notify) = 0;
    bool Unlocked() const { return GetStatus() == LockStatus::Unlocked; }
    virtual void StartUnlockProcess() = 0;

    // In cash and in gold.
    virtual BigValue GetUnlockCostSoft() const = 0;
    virtual int GetUnlockCostHard() const = 0;
};
