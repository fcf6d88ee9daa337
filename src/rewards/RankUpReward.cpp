/*
 * Grants the reward of the rank just completed, queues the rank's own animation behind it, and
 * later waits for the show to finish. TryClaim does the granting at once; WaitForCelebration is a
 * coroutine that only waits and, from a certain rank on, asks for a rating. The rewards come from
 * the company's settings and are shared objects, so each claim leaves them reset.
 */
#include "rewards/RankUpReward.h"

#include "economy/company/AssemblyCompany.h"
#include "economy/company/AssemblyCompanySettings.h"
#include "economy/inventory/AwardEvent.h"
#include "economy/line/IReveZirizFactory.h"
#include "framework/events/EventsManager.h"
#include "framework/systems/Systems.h"
#include "rewards/chests/BoxReward.h"
#include "rewards/objectives/ObjectivesCollection.h"
#include "ui/animation/AnimationSystem.h"
#include "ui/window/CanvasUISystem.h"
#include "windows/rateus/RateUsPopup.h"
#include "windows/rateus/RateUsSystem.h"

namespace {

constexpr int FirstRankToAskForRating = 4;

void Claim(Reward& reward, const AssemblyCompany& company) {
    ClaimRewardVisualsData visuals("rankup_reward");
    visuals.IsRankUpReward = true;
    // The rank's reward outlives this claim: a new game meets it again.
    reward.ResetState();
    if (auto* chest = dynamic_cast<BoxReward*>(&reward)) {
        const std::optional<ManagerId> card = company.GetGuaranteedCard();
        // The returned list is dropped: the call is made for its effect on the chest, so it
        // belongs after the reset and before the claim. Without a guaranteed card it gets an empty
        // list.
        chest->GetRewardsWithGuaranteedCards(card ? std::vector{*card} : std::vector<ManagerId>());
        visuals.ChestAnimationData.BoxId = chest->boxTypeId;
        visuals.ChestAnimationData.Rarity = chest->Rarity();
    }
    reward.ClaimReward(visuals, GainType::Earned);
    // Sent before the second reset, while the reward still holds what this claim drew.
    EventsManager::SendEvent(AwardEvent(reward, AwardSource::RankUp, AwardPayType::Free));
    reward.ResetState();
}

}  // namespace

bool RankUpReward::TryClaim(AssemblyCompany& company) {
    const ObjectivesCollection* ranks = company.Settings()->Objectives.Get();
    // The company already has its new rank, so the completed one is an index lower: with the index
    // at 3, reward 2 is fetched.
    const auto reward = ranks ? ranks->GetRankUpReward(company.PrestigeLevelIndex() - 1) : nullptr;
    if (!reward) return false;

    Claim(*reward, company);
    // The factory may return null, and then the reward's popup is all that was queued.
    if (auto show = Systems::Get<IReveZirizFactory>()->CreateRankUpAnimation(company.PrestigeLevel(), company))
        Systems::Get<AnimationSystem>()->Animate(std::move(show));
    return true;
}

Task<> RankUpReward::WaitForCelebration(int newRank) {
    co_await AnimationSystem::WaitForAnimationsToEnd();
    // Rank 3 ends here; rank 4 is the first to go on to the request.
    if (newRank < FirstRankToAskForRating) co_return;
    if (!Systems::Get<RateUsSystem>()->TryOpenRateUsPopup(RateUsPopupEntryPoint::DuringRankUp)) co_return;
    bool answered = false;
    // Declared after the flag, so it is destroyed first and its callback has a live variable to
    // write to. Both stay in the coroutine's frame while it is suspended.
    const Subscription listener = EventsManager::AddListener<RateUsGameEvent>([&] { answered = true; });
    // It may be closed without an answer, and nothing is saved until this ends.
    co_await WaitUntil([&] { return answered || !Systems::Get<CanvasUISystem>()->GetWindowInstance<RateUsPopup>(); });
}
