/*
 * Listens for the outcome of a save conflict and, when the alternate save is chosen, removes the
 * locally stored premium season under its full key.
 */
#include "events/season/SeasonPassConflictResolveSystem.h"

#include "engine/core/reflection/Describe.h"
#include "framework/events/EventsManager.h"
#include "framework/systems/Systems.h"
#include "save/PlayerPrefSaveConfig.h"
#include "save/ResolveConflictGameEvent.h"
#include "save/SaveSettings.h"
#include "save/SaveSystem.h"

DESCRIBE(SeasonPassConflictResolveSystem) { type.Base<GameSystem>(); }

void SeasonPassConflictResolveSystem::AwakeSystem() {
    // The subscription has to be kept, as RemoveSystem ends the listening by disposing it.
    _conflicts = EventsManager::AddListener<ResolveConflictGameEvent>([](const ResolveConflictGameEvent& event) {
        // Keeping the current save leaves the local value untouched.
        if (!event.UseAlternate) return;
        // Only the device's own value goes; the next read then finds the cloud's.
        const std::string key =
            Systems::Get<SaveSystem>()->GetFullKey(PrefsKeysEnum::SeasonPassLastSeasonWithPurchasedPremiumPass);
        LocalSaveStore().SaveInt(key, PrefsTypeEnum::SeasonPass, -1);
        LocalSaveStore().ClearKey(key);
    });
}
