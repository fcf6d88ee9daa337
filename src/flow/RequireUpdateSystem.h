#pragma once

#include "engine/core/DateTime.h"
#include "framework/systems/GameSystem.h"

// Reminds a player who returns to the game that a newer version is out, though not too often and never in the middle
// of something. It exists only during gameplay.
class RequireUpdateSystem : public GameSystem {
    REFLECTED(RequireUpdateSystem);

    static constexpr const char* TimeBetweenPopupsWebConfigKey = "TIME_BETWEEN_REQUIRE_UPDATE_POPUPS_MINUTES";

    void AwakeSystem() override;
    void RemoveSystem() override { _disposables.Clear(); }

    void OpenPopup(bool isForced);

private:
    void OnApplicationPause(bool paused) override;
    bool IsPlayerBusy() const;

    DateTime _lastPopupTime;
    int _timeBetweenPopupsMinutes = 2;
    bool _isDuringVideo = false;
    DisposableGroup _disposables;
};
