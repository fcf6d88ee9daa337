/*
 * Moves a line's single unit through its cycles and sells the finished ones through the line.
 * UpdateTick picks the path: an automated line carries leftover progress into its next cycle,
 * while a manual one runs only while the line's ProductionOngoing is set, which
 * ManuallyActivateLine does and the end of the cycle undoes. OfflineGain works out a long stretch
 * in one step and returns the earnings instead of selling them.
 */
#include "economy/line/MarrokLineLogic.h"

#include <algorithm>
#include <cmath>

#include "economy/boosters/Booster.h"
#include "economy/line/AssemblyLine.h"
#include "framework/log/BridgeLog.h"

namespace MarrokScripts::ReveZiriz {

MarrokLineLogic::MarrokLineLogic(AssemblyLine& line) : _assemblyLine(line), _assemblyUnit(line.AssemblySpeed.Value()) {
    line.instantProductionStart = false;
}

void MarrokLineLogic::UpdateTick(float timeDelta) {
    const AssemblyLine& line = _assemblyLine;
    if (!line.Unlocked() || line.IsInBuildingAnimation() || line.Level().Value() == 0) return;
    if (line.IsAutomated()) {
        TickAutomated(timeDelta);
    } else if (line.ProductionOngoing.Value()) {
        TickManual(timeDelta);
    }
}

void MarrokLineLogic::TickAutomated(float timeDelta) {
    _assemblyUnit.UpdateTick(timeDelta);
    if (_assemblyUnit.Progress >= 1) {
        // A long tick can finish several cycles: a progress of 2.25 sells 2 and keeps 0.25, so no
        // time is lost. With a line multiplier of 3 that makes 6 units.
        const float cycles = std::floor(_assemblyUnit.Progress);
        _assemblyUnit.Progress -= cycles;
        const int units = Math::TruncateToInt(static_cast<double>(cycles) * _assemblyLine.LineBoosterMultiplier());
        _assemblyLine.SellItems(units, static_cast<float>(_boosterMultiplier));
    }
    // SteadyUnit returns null until this is true, so a line that becomes automated while idle goes
    // through one whole tick first.
    _assemblyLine.ProductionOngoing.SetValue(true);
}

// An automated line at work: its tick moves the unit on, sells the cycles that it finished and finds production
// going on already.
AssemblyUnit* MarrokLineLogic::SteadyUnit() {
    const AssemblyLine& line = _assemblyLine;
    const bool working = line.Unlocked() && !line.IsInBuildingAnimation() && line.Level().Value() > 0;
    return working && line.IsAutomated() && line.ProductionOngoing.Value() ? &_assemblyUnit : nullptr;
}

void MarrokLineLogic::TickManual(float timeDelta) {
    // A tap is used up even when the second flag is false, so tapping during a running cycle does
    // not announce it again. Without a tap the second exchange is not reached and its flag stays
    // as it was.
    if (std::exchange(_playSound, false) && std::exchange(_canPlaySoundAgain, false))
        _assemblyLine.ManualCycleStarted();

    _assemblyUnit.UpdateTick(timeDelta);
    if (_assemblyUnit.Progress < 1) return;
    _canPlaySoundAgain = true;
    _assemblyLine.SellItems(_assemblyLine.LineBoosterMultiplier(), static_cast<float>(_boosterMultiplier));
    // Overshoot is dropped, unlike on an automated line: 1.2 goes back to 0, because the next
    // cycle waits for a tap.
    _assemblyUnit.Progress = 0;
    _assemblyLine.ProductionOngoing.SetValue(false);
}

void MarrokLineLogic::ManuallyActivateLine() {
    _playSound = true;
    _assemblyLine.ProductionOngoing.SetValue(true);
}

void MarrokLineLogic::ForceInterval(float progress) {
    // Keeps only the fraction, so 2.25 becomes 0.25 and 1 becomes 0; forcing a progress never
    // completes a cycle.
    if (progress >= 0) _assemblyUnit.Progress = std::fmod(progress, 1.0f);
}

TimeSpan MarrokLineLogic::ProductionTimeLeft() const {
    // Level 0 returns before the division by speed. Above it, a progress of 0.25 at 0.5 cycles per
    // second leaves 1.5 seconds.
    if (_assemblyLine.Level().Value() == 0) return {};
    return TimeSpan::FromSeconds((1 - _assemblyUnit.Progress) / _assemblyLine.AssemblySpeed.Value());
}

OfflineProduction MarrokLineLogic::OfflineGain(float seconds, std::span<const BoosterSpan>,
                                               float approximatedBoosterMultiplier) {
    BridgeLog::Log("MarrokLineLogic - offline gain", LogMessageType::FILELOADING);
    AssemblyLine& line = _assemblyLine;
    const bool automated = line.IsAutomated();
    if (!automated && !line.ProductionOngoing.Value()) return {};

    // A manual line finishes at most the cycle it had begun.
    double progress = _assemblyUnit.Progress + static_cast<double>(line.AssemblySpeed.Value()) * seconds;
    if (!automated) progress = std::min(progress, 1.0);
    // An automated line at 0.5 with 0.25 cycles per second reaches 2.5 after 8 seconds: 2 cycles
    // count and 0.5 is handed to the line as its progress.
    const double cycles = std::floor(progress);
    line.SetProgress(static_cast<float>(progress - cycles));
    line.ProductionOngoing.SetValue(automated || cycles >= 1);

    const Booster* booster = line.GetBooster();
    const float lineBoost = booster ? booster->TimeWarpApproximatedValue(TimeSpan::FromSeconds(seconds)) : 1;
    // The boost may be fractional and the product is cut, not rounded: 1.5 times 3 cycles gives 4
    // units.
    const int units = Math::TruncateToInt(lineBoost * static_cast<float>(cycles));
    // Takes the expected critical multiplier for the whole stretch, and the caller's approximated
    // booster in place of _boosterMultiplier.
    const BigValue unitValue = line.AssemblyUnitValue.Value() * line.ExpectedCriticalMultiplier();
    return {unitValue * approximatedBoosterMultiplier * units, units};
}

}  // namespace MarrokScripts::ReveZiriz
