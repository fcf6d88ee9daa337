/*
 * Runs the life of a card pack: a preview while it is closed, one draw of its cards, the claim,
 * and a reset that allows another draw. Subclasses supply the draw and the promised cards, while
 * the drawn list and the claimed flag are kept here. The pack's appearance comes from a configured
 * chest when there is one.
 */
#include "rewards/cards/CardPackReward.h"

#include "economy/company/AssemblyCompanySettings.h"
#include "engine/core/reflection/Describe.h"
#include "rewards/cards/CardRewardVisuals.h"
#include "rewards/chests/GatchaSettings.h"
#include "ui/localization/Localize.h"

DESCRIBE(CardPackReward) {
    type.Base<Reward>()
        .Field("boxToMockVisuals", &CardPackReward::boxToMockVisuals)
        .Field("totalCards", &CardPackReward::totalCards)
        .Field("totalUniqueCards", &CardPackReward::totalUniqueCards);
}

void CardPackReward::ClaimReward(const ClaimVisuals& visualsData, GainType gainType) {
    FreezeCounters(visualsData);
    // Set before the popup opens, so that Content() lists the drawn cards from then on and no
    // longer the preview.
    _claimed = true;
    ClaimContents(gainType);
    ShowPopup(visualsData);
}

void CardPackReward::ResetState() {
    _rewards.reset();
    _claimed = false;
}

RewardList CardPackReward::Rewards() {
    // The optional tells "not drawn yet" from "drawn but empty", so an empty result is not drawn
    // again. GetNewRewards() is random, and without this cache each call could give other cards.
    if (!_rewards) _rewards = GetNewRewards();
    return *_rewards;
}

RewardDisplayList CardPackReward::Content(int) {
    if (_claimed) {
        const RewardList rewards = Rewards();
        return {rewards.begin(), rewards.end()};
    }
    // The preview is built from the settings alone; looking at a closed pack does not trigger the
    // draw.
    RewardDisplayList preview = PromisedCards();
    preview.push_back(std::make_shared<TotalManagerCardsRewardVisuals>(totalCards, ManagerRarity::Common));
    return preview;
}

const Box* CardPackReward::MockBox() const {
    return boxToMockVisuals.empty() ? nullptr : TemplateSettings().Gatcha->GetRewardBox(boxToMockVisuals);
}

std::string CardPackReward::Name() const {
    return MockBox() ? TemplateSettings().Gatcha->GetBoxRewardName(boxToMockVisuals) : Localize::Text("managers");
}

RewardLook CardPackReward::Look() const {
    if (!MockBox()) return ManagerCardChanceRewardVisuals(BestRarity(), 1).Look();
    RewardLook look = MockBox()->Look();
    // White replaces whatever colour the chest's own look carries.
    look.Color = {1, 1, 1, 1};
    return look;
}

std::string CardPackReward::RewardBoxTypeId() const { return MockBox() ? MockBox()->BoxTypeId() : std::string(); }

std::optional<BoxRarity> CardPackReward::Rarity() const { return MockBox() ? MockBox()->Rarity() : std::nullopt; }
