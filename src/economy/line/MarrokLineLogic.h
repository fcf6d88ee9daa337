/*
 * Declares a line logic whose own state is one unit, the booster multiplier and two flags for
 * announcing a manual cycle. Whether production is going on is kept in the line, where both ticks
 * and SteadyUnit look it up.
 */
#pragma once

#include "economy/line/ILineLogic.h"

class AssemblyLine;

namespace MarrokScripts::ReveZiriz {

// One unit per line: with a manager it runs round and round, without one it runs once for each tap.
class MarrokLineLogic final : public ILineLogic {
public:
    explicit MarrokLineLogic(AssemblyLine& line);

    void UpdateTick(float timeDelta) override;
    void ForceInterval(float progress) override;
    OfflineProduction OfflineGain(float seconds, std::span<const BoosterSpan> preciseBoosterValues,
                                  float approximatedBoosterMultiplier) override;
    TimeSpan ProductionTimeLeft() const override;
    void Reset() override {}
    void ManuallyActivateLine() override;

    int OutputUnits() const override { return 1; }
    const ReactiveProperty<int>& OutputUnitsObservable() const override { return _outputUnits; }
    std::span<AssemblyUnit> AssemblyUnits() override { return {&_assemblyUnit, 1}; }
    int BoosterMultiplier() const override { return _boosterMultiplier; }
    void SetBoosterMultiplier(int multiplier) override { _boosterMultiplier = multiplier; }
    // Fixed at 1: SetUnitsToPause drops its argument, so a caller cannot read back what it set.
    int UnitsToPause() const override { return 1; }
    void SetUnitsToPause(int) override {}
    AssemblyUnit* SteadyUnit() override;

private:
    void TickAutomated(float timeDelta);
    void TickManual(float timeDelta);

    // Held by reference, so the line must outlive this logic.
    AssemblyLine& _assemblyLine;
    AssemblyUnit _assemblyUnit;
    ReactiveProperty<int> _outputUnits{1};
    // Goes into SellItems unchanged, so sales get 0 until SetBoosterMultiplier is called.
    int _boosterMultiplier = 0;
    // Set by a tap and cleared by the next manual tick.
    bool _playSound = false;
    // Starts true so that the first tap is announced; set again when a manual cycle completes.
    bool _canPlaySoundAgain = true;
};

}  // namespace MarrokScripts::ReveZiriz
