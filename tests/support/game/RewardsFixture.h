/*
 * Starts a ready game for tests of rewards and gives them short ways to the company, its rank, the
 * gold, the chests and the open windows. TearDown compares the number of logged errors with
 * expectedErrors, so a test that provokes some sets that number.
 */
#pragma once

#include "economy/company/AssemblyCompany.h"
#include "economy/inventory/PlayerInventory.h"
#include "economy/stats/PlayerStats.h"
#include "engine/core/Log.h"
#include "framework/settings/GameSettings.h"
#include "framework/systems/Systems.h"
#include "rewards/CurrentCompany.h"
#include "support/game/LaunchFixture.h"

// A new game, ready to be handed rewards. An error line that the test did not announce fails it.
class RewardsFixture : public LaunchFixture {
protected:
    RewardsFixture() { LaunchToReady(); }
    // The counts must be equal, so an announced error that does not come fails the test too.
    void TearDown() override { EXPECT_EQ(EngineLog::ErrorCount(), expectedErrors); }

    static AssemblyCompany& Company() { return CurrentCompany::Get(); }
    static void SetRank(int rank) {
        // The rank is kept in two places, and both are set: rank 5 is index 4 in the company and 5
        // in the inventory.
        Company().SetPrestigeLevelIndex(rank - 1);
        GameSettings::GetSetting<PlayerInventory>()->CurrentCompanyRank = rank;
    }
    static ReactiveProperty<int>& Gold() { return GameSettings::GetSetting<PlayerInventory>()->HardCurrency; }
    static int ChestsCollected() {
        return GameSettings::GetSetting<PlayerStats>()->GetIntValue(CollectedValueType::CollectChests,
                                                                    CollectedContainerType::Total);
    }
    bool IsOpen(const std::string& window) {
        const auto windows = State()["windows"];
        return std::find(windows.begin(), windows.end(), window) != windows.end();
    }

    int expectedErrors = 0;
};
