/*
 * Turns the answers to redeemed codes into rewards, rank-ups or rank moves on the current company.
 * An answer arrives through the plug-ins' success event in Redeemed, which waits until granting is
 * allowed, notes the attempt's token in the inventory and hands each reward's JSON to
 * GrantRewardForCodeSuccess. That either starts one of the two rank coroutines or builds a Reward
 * through RewardOf and claims it. The token ties a repeated answer to the first one, so it goes in
 * before the rewards and comes out only after the disk save and the plug-in's Finish.
 */
#include "rewards/codes/RedeemCodeSystem.h"

#include <fmt/format.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "backend/plugins/PluginManagerFacade.h"
#include "backend/plugins/redeem/PMRewardForCode.h"
#include "config/abtest/ABTestReward.h"
#include "economy/company/AssemblyCompany.h"
#include "economy/company/AssemblyCompanyConfigs.h"
#include "economy/company/AssemblyCompanySettings.h"
#include "economy/inventory/PlayerInventory.h"
#include "economy/systems/AssemblySiteSystem.h"
#include "engine/core/Json.h"
#include "engine/core/reflection/Describe.h"
#include "engine/core/reflection/JsonMapping.h"
#include "flow/GameFlowEvents.h"
#include "flow/GameFlowSystem.h"
#include "flow/saving/SafeGrant.h"
#include "framework/events/EventsManager.h"
#include "framework/log/BridgeLog.h"
#include "framework/settings/GameSettings.h"
#include "framework/systems/Systems.h"
#include "rewards/RewardData.h"
#include "rewards/chests/BoxReward.h"
#include "rewards/codes/RedeemCodeSettings.h"
#include "rewards/kinds/CurrencyRewards.h"
#include "rewards/kinds/EntitlementRewards.h"
#include "rewards/kinds/TimeWarpReward.h"
#include "rewards/objectives/Objective.h"
#include "rewards/objectives/ObjectiveData.h"
#include "rewards/objectives/ObjectivesCollection.h"
#include "tutorial/TutorialSystem.h"
#include "windows/lock/LockView.h"

DESCRIBE(RedeemCodeSystem) { type.Base<GameSystem>(); }

namespace {

using Kind = JsonRewardType;

// One reward of an answer.
struct RedeemRewardDto {
    Kind rewardType = Kind::None;
    std::string companyName;
    std::string boxTypeId;
    std::string rewardData;
    double rewardAmount = 1;

    // Throws when reward_type is missing. The text fields fall back to empty when absent or not a
    // string, and a missing amount to 1. A number that matches no kind passes here and ends in
    // RewardOf's default case.
    static RedeemRewardDto Read(const std::string& text) {
        const Json json = ParseJson(text);
        const auto text_ = [&](const char* name) {
            const auto found = json.find(name);
            return found != json.end() && found->is_string() ? found->get<std::string>() : std::string();
        };
        return {.rewardType = static_cast<Kind>(json.at("reward_type").get<int>()),
                .companyName = text_("company"),
                .boxTypeId = text_("reward_box_type"),
                .rewardData = text_("reward_data"),
                .rewardAmount = json.value("reward_amount", 1.0)};
    }
};

// Cuts towards zero, then clamps, because converting a double outside int's range is undefined:
// 2.9 gives 2, -2.9 gives -2 and 5e12 gives 2000000000.
int Truncated(double amount) { return static_cast<int>(std::clamp(std::trunc(amount), -2e9, 2e9)); }
// The amount cut, times the count, in whole numbers that a large answer cannot run past.
int Times(double amount, int quantity) { return Truncated(std::trunc(amount) * quantity); }

AssemblyCompany& Current() { return *Systems::Get<AssemblySiteSystem>()->CurrentAssemblyCompany(); }

// Only when the code names the company played now and a rank above its own.
void ApplyRankCode(const RedeemRewardDto& dto) {
    AssemblyCompany& company = Current();
    if (company.Name() != dto.companyName || dto.rewardAmount <= company.PrestigeLevel()) return;
    const int target = Truncated(dto.rewardAmount);
    // Set before the move starts: for a target of 4 it is the sum of the list's first three
    // entries. Without settings the points are not touched here.
    if (const auto& settings = company.Settings()->RedeemCodeConfig)
        company.ResearchPoints.SetValue(settings->CalculateResearchCompensation(target));
    RedeemCodeSystem::SetRank(target).Forget();
}

// A code gives: an answer whose amount of a currency or of time comes out below zero would take it from the player.
bool TakesFromThePlayer(const RedeemRewardDto& dto, int quantity) {
    // Follows the arithmetic of RewardOf, so the sign tested is the sign granted: -0.5 gold x 3 is
    // cut to 0 and passes, while -0.5 coins x 3 is -1.5 and is refused.
    switch (dto.rewardType) {
        case Kind::ResearchPoints:
        case Kind::Gold: return std::trunc(dto.rewardAmount) * quantity < 0;
        case Kind::Coins:
        case Kind::TimeWarp: return dto.rewardAmount * quantity < 0;
        default: return false;
    }
}

// The result must be checked for null, which stands for a refused amount or a kind without a case.
std::shared_ptr<Reward> RewardOf(const RedeemRewardDto& dto, int quantity) {
    if (TakesFromThePlayer(dto, quantity)) {
        BridgeLog::LogWarning(
            fmt::format("A code's reward of {} x {} is below zero and is not granted.", dto.rewardAmount, quantity),
            LogMessageType::GENERAL);
        return nullptr;
    }
    switch (dto.rewardType) {
        case Kind::Chest: return BoxReward::CreateReward(dto.boxTypeId, dto.companyName);
        // Whole units only: 2.7 x 3 is cut to 2 first and gives 6.
        case Kind::ResearchPoints: return ResearchReward::CreateReward(Times(dto.rewardAmount, quantity));
        case Kind::Gold: return HardCurrencyReward::CreateReward(Times(dto.rewardAmount, quantity));
        // Coins keep the fraction, so 2.5 x 3 gives 7.5.
        case Kind::Coins: return CashReward::CreateReward(BigValue(dto.rewardAmount * quantity));
        // The field holds JSON text inside the answer's own JSON text, so it is parsed separately;
        // RewardData then makes the reward it describes.
        case Kind::FromData: {
            RewardData data;
            FromJson(ParseJson(dto.rewardData), data);
            return data.GetReward();
        }
        case Kind::TimeWarp:
            return TimeWarpReward::CreateReward(static_cast<float>(quantity) * static_cast<float>(dto.rewardAmount),
                                                false);
        case Kind::RemoveAds: return std::make_shared<RemoveAdsReward>();
        case Kind::RemoveAnalytics:
            BridgeLog::Log("Block Analytics", LogMessageType::NETWORK);
            return std::make_shared<RemoveAnalyticsReward>();
        // The amount is the group, the chest's field names the test.
        case Kind::AbTest: return ABTestReward::CreateReward(Truncated(dto.rewardAmount), dto.boxTypeId);
        // Rank and RankUp do not get this far, because GrantRewardForCodeSuccess takes them out
        // first.
        default: BridgeLog::LogError("Argument out of range.", LogMessageType::GENERAL); return nullptr;
    }
}

}  // namespace

void RedeemCodeSystem::PostAwakeSystem() {
    const Ref<PluginManagerFacade> plugins = Systems::Get<PluginManagerFacade>();
    _subscriptions += plugins->GrantRewardForCodeSuccess.Subscribe(
        [](const CodeRedemption& redemption) { Redeemed(redemption).Forget(); });
    // Once the plug-ins relay answers: a code that the last run sent and did not keep is asked for again.
    _subscriptions += EventsManager::AddListener<GameplayLoadedGameEvent>([] {
        // The success listener above is already in place, so answers to resumed attempts find it.
        PMRewardForCode::InitIfDoesntExist();
        PMRewardForCode::ResumeUnfinished();
    });
    _subscriptions += plugins->GrantRewardForCodeFailed.Subscribe(&RedeemCodeSystem::GrantRewardForCodeFailed);
}

void RedeemCodeSystem::RemoveSystem() { _subscriptions.Clear(); }

void RedeemCodeSystem::OpenRedeemCodePopup() { Systems::Get<PluginManagerFacade>()->OpenRedeemCodePopup(); }

// Takes the redemption by value: the coroutine can be suspended after the event's own reference is
// gone.
Task<> RedeemCodeSystem::Redeemed(CodeRedemption redemption) {
    if (!SafeGrant::CanGrant()) co_await WaitUntil(SafeGrant::CanGrant);
    const Ref<PlayerInventory> inventory = GameSettings::GetSetting<PlayerInventory>();
    const std::string token = "code:" + redemption.attempt;
    // Without an attempt id there is nothing to know a repeat by, so such an answer is granted
    // each time and leaves no token.
    if (redemption.attempt.empty() || std::ranges::count(inventory->GrantedPurchases, token) == 0) {
        // Goes in before the rewards, because granting them saves the game and the token has to be
        // in that save.
        if (!redemption.attempt.empty()) inventory->GrantedPurchases.push_back(token);
        for (const CodeRedemption::Reward& reward : redemption.rewards)
            GrantRewardForCodeSuccess(reward.reward, reward.quantity);
    }
    if (redemption.attempt.empty()) co_return;
    // The disk comes before Finish: if the run ends between the two, the repeated answer finds the
    // token, skips the grant and goes on from here.
    co_await SafeGrant::SaveToDisk();
    // The service answers a repeat of the attempt as it paid it: while its note stays, so does the token that keeps
    // the next start from granting it again.
    if (!PMRewardForCode::Finish(redemption.attempt)) co_return;
    // Not asked for again from here: the token goes with the next save.
    std::erase(inventory->GrantedPurchases, token);
}

void RedeemCodeSystem::GrantRewardForCodeSuccess(const std::string& reward, int quantity) {
    const RedeemRewardDto dto = RedeemRewardDto::Read(reward);
    if (dto.rewardType == Kind::Rank) return ApplyRankCode(dto);
    if (dto.rewardType == Kind::RankUp) {
        IncreasePrestige(dto.companyName).Forget();
    } else if (const std::shared_ptr<Reward> granted = RewardOf(dto, quantity)) {
        granted->ClaimReward(ClaimRewardVisualsData(), GainType::RedeemCode);
    }
    Systems::Get<GameFlowSystem>()->SaveCurrentGameState();
}

Task<> RedeemCodeSystem::IncreasePrestige(std::string companyName) {
    LockView::Lock();
    const Ref<GameFlowSystem> flow = Systems::Get<GameFlowSystem>();
    // Lets a save already under way end, then makes a fresh one, so the state just before the
    // rank-up is stored.
    co_await flow->WaitForCurrentSaveEndAsync();
    co_await flow->SaveCurrentGameStateAsync();
    Systems::Get<TutorialSystem>()->TerminateTutorial();
    const AssemblyCompany* target = GameSettings::GetSetting<AssemblyCompanyConfigs>()->GetCompanyTemplate(companyName);
    // An unknown company name gives a null template, which counts as a regular company and passes
    // true.
    Systems::Get<AssemblySiteSystem>()->IncreasePrestige(!(target && target->IsEvent()));
    // A rank-up that reloads the company clears the screen; one that does not would leave the lock for good.
    co_await NextFrame();
    if (flow->CurrentGameState() == GameStateEnum::READY) LockView::Unlock();
}

// Needs a rank above the current one, which ApplyRankCode checks. The loop climbs to the rank just
// below the target and IncreasePrestige takes the last step: from index 1 to rank 5 it visits
// indexes 1, 2 and 3, pays the rank-up chests of 1 and 2, and leaves that of 3 to the final call.
Task<> RedeemCodeSystem::SetRank(int rank) {
    Systems::Get<TutorialSystem>()->TerminateTutorial();
    LockView::Lock();
    co_await NextFrame();
    LockView::Unlock();
    // Fetched after the wait, so it is the company that is current in the frame where the ranks
    // change.
    AssemblyCompany& company = Current();
    const bool isEvent = company.IsEvent();
    const ObjectivesCollection* objectives = company.GameObjectives();
    // The ranks passed over pay their open objectives and their rank-up chests; the last rank-up pays its own.
    for (int index = company.PrestigeLevelIndex(); index <= rank - 2; ++index) {
        // The index moves before anything is claimed, so each reward is claimed with the company
        // at the rank it belongs to. A rank without objectives is still passed through.
        company.SetPrestigeLevelIndex(index);
        const ObjectivesCollection::Rank ranked = objectives ? objectives->GetRankObjectives(index) : nullptr;
        if (!ranked) continue;
        for (const ObjectiveData& data : ranked->RankObjectives.Objectives)
            if (const auto& objective = data.GetObjective();
                objective && !objective->IsCompleted() && objective->GetReward())
                objective->GetReward()->ClaimReward(std::nullopt, GainType::Cheats);
        if (index < rank - 2)
            if (const std::shared_ptr<Reward> rankUp = ranked->RankUpReward())
                rankUp->ClaimReward(std::nullopt, GainType::Cheats);
    }
    Systems::Get<AssemblySiteSystem>()->IncreasePrestige(!isEvent);
}
