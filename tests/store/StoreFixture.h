/*
 * Gives store tests short ways to act on the running game by object name, waiting 0.6 seconds of
 * game time after each tap so that windows can settle before the next look.
 */
#pragma once

#include "engine/core/Engine.h"
#include "platform/billing/Billing.h"
#include "store/StoreItemSettings.h"
#include "support/game/RewardsFixture.h"
#include "ui/animation/AnimationSystem.h"
#include "windows/store/StoreCommands.h"

// A new game, and the ways into its store.
class StoreFixture : public RewardsFixture {
protected:
    static std::shared_ptr<AStoreItem> Item(std::string_view name) {
        return StoreItemSettings::Current().FindItem(name);
    }
    static Billing& Shop() { return Engine::Get<Billing>(); }

    void OpenStore(StoreSectionType section) {
        GoToStoreSection(section).Execute();
        game->Wait(0.6);
    }
    void Press(std::string_view name) {
        game->Tap(name);
        game->Wait(0.6);
    }
    void DismissRewards() {
        // Bounded at 40 rounds, 20 seconds of waiting, so an animation that never ends cannot hang
        // the test.
        for (int i = 0; i < 40 && Systems::Get<AnimationSystem>()->IsPlayingChestAnimation(); ++i) {
            game->Run("key Escape");
            game->Wait(0.5);
        }
    }
};
