/*
 * On return from the background, asks the plugin manager whether an update is required and, if the
 * player is free and the interval has run out, opens the update dialog. AwakeSystem reads the
 * interval and sets up the two subscriptions that keep the video flag and the popup time right for
 * that check.
 */
#include "flow/RequireUpdateSystem.h"

#include "ads/VideoAdFactory.h"
#include "backend/plugins/PluginManagerFacade.h"
#include "backend/time/TimeSystem.h"
#include "engine/core/NumberFormat.h"
#include "engine/core/reflection/Describe.h"
#include "flow/GameFlowSystem.h"
#include "framework/events/EventsManager.h"
#include "framework/systems/Systems.h"
#include "ui/animation/AnimationSystem.h"
#include "ui/window/CanvasUISystem.h"

DESCRIBE(RequireUpdateSystem) { type.Base<GameSystem>(); }

void RequireUpdateSystem::AwakeSystem() {
    const std::string minutes =
        Systems::Get<PluginManagerFacade>()->GetParameter(TimeBetweenPopupsWebConfigKey).value_or("");
    // A missing or unreadable parameter leaves the default of 2 minutes in place.
    _timeBetweenPopupsMinutes = NumberFormat::TryParseInt(minutes).value_or(_timeBetweenPopupsMinutes);
    _disposables += VideoAdFactory::WhileAdPlays([this](bool playing) { _isDuringVideo = playing; });
    // A clock that jumps from 10:05 to 11:05 moves a 10:03 stamp to 11:03, so the gap stays 2
    // minutes.
    _disposables += EventsManager::AddListener<ClockSetGameEvent>(
        [this](const ClockSetGameEvent& set) { _lastPopupTime += set.Moved; });
}

void RequireUpdateSystem::OpenPopup(bool isForced) {
    _lastPopupTime = Systems::Get<TimeSystem>()->GetCurrentTime();
    Systems::Get<CanvasUISystem>()->OpenUpdateDialog(isForced).Forget();
}

void RequireUpdateSystem::OnApplicationPause(bool paused) {
    bool isForced = false;
    if (paused || IsPlayerBusy() || !Systems::Get<PluginManagerFacade>()->RequireUpdate(isForced)) return;
    // The comparison is strict: at exactly 2.0 minutes the popup still waits.
    if ((Systems::Get<TimeSystem>()->GetCurrentTime() - _lastPopupTime).TotalMinutes() > _timeBetweenPopupsMinutes)
        OpenPopup(isForced);
}

bool RequireUpdateSystem::IsPlayerBusy() const {
    return _isDuringVideo || !Systems::Get<GameFlowSystem>()->IsSavingEnabled() ||
           Systems::Get<AnimationSystem>()->IsPlayingChestAnimation();
}
