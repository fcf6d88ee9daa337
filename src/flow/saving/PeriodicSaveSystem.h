#pragma once

#include <algorithm>

#include "framework/systems/GameSystem.h"

struct CloseDialogGameEvent;
struct OpenDialogGameEvent;

// Asks for a save every few minutes, and shortly after the player has closed the last dialog.
class PeriodicSaveSystem : public UpdatedSystem {
    REFLECTED(PeriodicSaveSystem);

    static constexpr float NumIdleSecondsToSave = 5;
    // A player who moves between devices needs a fresher save.
    static constexpr float MultiDeviceSaveEta = 60;
    static constexpr float SingleDeviceSaveEta = 300;

    void AwakeSystem() override;
    void RemoveSystem() override { _disposables.Clear(); }
    void UpdateSystem() override;

    // For a save that really starts. Until then, a request that is due is repeated every frame.
    void UpdateNextSaveTime();
    float SecondsToNextSave() const { return std::max(_currentSaveEta, 0.0f); }

    void StartIdleTimer() { _idleSeconds = NumIdleSecondsToSave; }
    void StopIdleTimer() { _idleSeconds.reset(); }

private:
    void DialogOpenedHandler(const OpenDialogGameEvent& event);
    void DialogClosedHandler(const CloseDialogGameEvent& event);

    float _currentSaveEta = MultiDeviceSaveEta;
    std::optional<float> _idleSeconds;
    // The real time at which the periodic save fell due, while the game flow refuses it.
    std::optional<double> _overdueSince;
    DisposableGroup _disposables;
};
