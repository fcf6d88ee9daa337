/*
 * Fills the data of the airdrop claim window from the current company's currencies and the
 * player's hard currency, then opens the window with a fixed cash reward.
 */
#include "economy/company/AssemblyCompany.h"
#include "economy/inventory/PlayerInventory.h"
#include "framework/settings/GameSettings.h"
#include "playtest/gallery/Gallery.h"
#include "rewards/CurrentCompany.h"
#include "rewards/kinds/CurrencyRewards.h"
#include "ui/window/WindowCommands.h"
#include "windows/rewards/ClaimAirdropRewardWindow.h"

// A drone that brings two minutes of a busy club's takings.
GALLERY_OPENER(ClaimAirdropRewardWindow) {
    AssemblyCompany& company = CurrentCompany::Get();
    const BigValue cash(18'400);
    const auto data = std::make_shared<ClaimAirdropWindowData>(VideoPlacement::Video_Drone_Coins);
    data->SoftCurrency = company.SoftCurrency;
    data->ResearchPoints = company.ResearchPoints;
    data->HardCurrency = GameSettings::GetSetting<PlayerInventory>()->HardCurrency;
    data->RewardDisplayData = CashReward::CreateReward(cash);
    // Carries the same amount as the reward on display, but its callback is empty, so it adds
    // nothing to the company's cash.
    data->CurrencyContract = std::make_shared<CurrencyContract<BigValue>>(cash, [](BigValue) {});
    OpenWindowCommand<IClaimAirdropRewardWindow, ClaimAirdropWindowData>(data).Execute();
}
