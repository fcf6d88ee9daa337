/*
 * Satisfies the line logic interface without running anything: ticks, taps and resets have empty
 * bodies, and offline gain and time left come back as default values. The booster multiplier and
 * the units to pause are kept, so a caller can read back what it set.
 */
#pragma once

#include "economy/line/ILineLogic.h"

// Produces nothing: the logic of lines that exist outside a running game.
class EditorLineLogic final : public ILineLogic {
public:
    void UpdateTick(float) override {}
    void ForceInterval(float) override {}
    OfflineProduction OfflineGain(float, std::span<const BoosterSpan>, float) override { return {}; }
    TimeSpan ProductionTimeLeft() const override { return {}; }
    void Reset() override {}
    void ManuallyActivateLine() override {}

    int OutputUnits() const override { return 1; }
    const ReactiveProperty<int>& OutputUnitsObservable() const override { return _outputUnits; }
    // Gives callers that walk the units one element instead of an empty span.
    std::span<AssemblyUnit> AssemblyUnits() override { return {&_assemblyUnit, 1}; }
    int BoosterMultiplier() const override { return _boosterMultiplier; }
    void SetBoosterMultiplier(int multiplier) override { _boosterMultiplier = multiplier; }
    int UnitsToPause() const override { return _unitsToPause; }
    void SetUnitsToPause(int units) override { _unitsToPause = units; }

private:
    // Has a speed of 1, but no method here ticks it.
    AssemblyUnit _assemblyUnit{1};
    ReactiveProperty<int> _outputUnits{0};
    int _boosterMultiplier = 0;
    int _unitsToPause = 0;
};
