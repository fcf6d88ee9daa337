#pragma once

#include <span>

#include "economy/line/AssemblyUnit.h"
#include "engine/core/DateTime.h"
#include "engine/core/rx/ReactiveProperty.h"
#include "framework/values/BigValue.h"

struct BoosterSpan;

// What a stretch of unwatched time brought.
struct OfflineProduction {
    BigValue cash;
    int units = 0;
};

// How a line turns time into sales.
class ILineLogic : public IUpdate {
public:
    // A negative progress is ignored.
    virtual void ForceInterval(float progress) = 0;
    // The booster values are the company's, over those seconds.
    virtual OfflineProduction OfflineGain(float seconds, std::span<const BoosterSpan> preciseBoosterValues,
                                          float approximatedBoosterMultiplier) = 0;
    virtual TimeSpan ProductionTimeLeft() const = 0;
    virtual void Reset() = 0;
    virtual void ManuallyActivateLine() = 0;

    virtual int OutputUnits() const = 0;
    virtual const ReactiveProperty<int>& OutputUnitsObservable() const = 0;
    virtual std::span<AssemblyUnit> AssemblyUnits() = 0;
    // Multiplies the value of every sale.
    virtual int BoosterMultiplier() const = 0;
    virtual void SetBoosterMultiplier(int multiplier) = 0;
    virtual int UnitsToPause() const = 0;
    virtual void SetUnitsToPause(int units) = 0;
    // The one unit, while a tick does no more than move it on by the time and sell what it finished as that tick
    // would; null while the line needs its whole tick.
    virtual AssemblyUnit* SteadyUnit() { return nullptr; }
};
