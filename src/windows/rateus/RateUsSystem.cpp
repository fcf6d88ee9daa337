/*
 * Decides whether the rating popup may open now, and opens it. TryOpenRateUsPopup first asks
 * Refusal for a reason against it, which is logged and ends the attempt. Otherwise it saves the
 * time and the count, announces the showing and opens the window in the style that a plugin
 * parameter selects. The saved time is what Refusal measures from at the next attempt.
 */
#include "windows/rateus/RateUsSystem.h"

#include "backend/plugins/PluginManagerFacade.h"
#include "engine/core/Strings.h"
#include "engine/core/reflection/Describe.h"
#include "events/SerializableDateTime.h"
#include "framework/events/EventsManager.h"
#include "framework/log/BridgeLog.h"
#include "framework/systems/Systems.h"
#include "save/PlayerPrefSaveConfig.h"
#include "save/SaveSettings.h"
#include "save/SaveSystem.h"
#include "ui/window/WindowCommands.h"
#include "windows/rateus/RateUsPopup.h"

namespace {

constexpr double HoursBetweenRequests = 24;

// Tries the save first, then the older local key. An empty result means that no time could be
// read, and then the time limit does not apply.
std::optional<DateTime> LastShown() {
    SaveSystem& save = *Systems::Get<SaveSystem>();
    try {
        if (SerializableDateTime time; save.Load(PrefsKeysEnum::RateUsLastShownTime, time)) return time.AsDateTime();
    } catch (const std::exception& error) {
        // An unreadable time does not fail the request: it is set aside, and the older key is
        // still tried.
        save.SetAsideUnreadable(PrefsKeysEnum::RateUsLastShownTime, error);
    }
    // Early versions kept the time under this plain name, outside any save.
    try {
        if (SerializableDateTime time; LocalSaveStore().Load("RateUsAccepted", time)) return time.AsDateTime();
    } catch (const std::exception&) {
        // Something else under that name is no time.
    }
    return {};
}

}  // namespace

DESCRIBE(RateUsSystem) { type.Base<GameSystem>(); }

bool RateUsSystem::TryOpenRateUsPopup(RateUsPopupEntryPoint entryPoint) {
    if (const std::string refusal = Refusal(); !refusal.empty()) {
        BridgeLog::Log(refusal);
        return false;
    }
    SaveSystem& save = *Systems::Get<SaveSystem>();
    const int count = save.GetInt(PrefsKeysEnum::RateUsCounter) + 1;
    // Time and count are saved before the window opens, so a showing counts even if the player
    // never answers it.
    save.Save(PrefsKeysEnum::RateUsLastShownTime, PrefsTypeEnum::RateUs, SerializableDateTime(DateTime::Now()));
    save.SaveInt(PrefsKeysEnum::RateUsCounter, PrefsTypeEnum::RateUs, count);
    EventsManager::SendEvent(RateUsPopUpShownGameEvent{count, entryPoint});
    OpenWindowCommand<RateUsPopup, RateUsData>(RateUsData(GetRateUsStyle())).Execute();
    BridgeLog::Log("Try show rate us success. Opening dialog.");
    return true;
}

RateUsStyle RateUsSystem::GetRateUsStyle() {
    const std::string version = Systems::Get<PluginManagerFacade>()->GetParameter("RATE_US_POPUP_VERSION").value_or("");
    // Letter case does not matter, so "Safe" and "SAFE" both match.
    return Strings::ToLower(version) == "safe" ? RateUsStyle::Safe : RateUsStyle::Risky;
}

std::string RateUsSystem::Refusal() const {
    if (TutorialLocking) return "Try show rate us failed. Tutorial locking.";
    if (const Ref<PluginManagerFacade> plugins = Systems::Get<PluginManagerFacade>(); !plugins->CanShowRateUsPopup()) {
        return fmt::format("Try show rate us failed. QVSDK locking. Is is review: {}", plugins->IsInReviewMode());
    }
    if (const std::optional<DateTime> last = LastShown()) {
        // The absolute value keeps a clock that was set back from blocking the popup for long: a
        // last showing 30 hours in the future counts as 30 hours and passes, one 5 hours in the
        // future still refuses. Exactly 24 hours passes.
        const double hours = std::abs((DateTime::Now() - *last).TotalHours());
        if (hours < HoursBetweenRequests)
            return fmt::format("Try show rate us failed. Time restriction. Hours from last rate me: {}", hours);
    }
    return {};
}
