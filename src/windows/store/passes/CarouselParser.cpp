/*
 * Builds the entries that a pass's carousel or list displays. The base parser translates texts
 * that were set up in content, while the premium pass parser matches its configured slots against
 * the reward totals of the current season. Both return a fresh list by value, so callers can
 * change it without touching the configured data. In the premium parser, Matches selects a total
 * for a slot and MakeEntry merges the two into one entry.
 */
#include "windows/store/passes/CarouselParser.h"

#include "engine/core/reflection/Describe.h"
#include "events/season/SeasonPassSystem.h"
#include "framework/systems/Systems.h"
#include "rewards/cards/ManagerReward.h"
#include "rewards/cards/RandomCardsOfRarityReward.h"
#include "rewards/chests/BoxReward.h"
#include "rewards/kinds/SupremePassReward.h"
#include "store/StoreItemSettings.h"
#include "ui/localization/Localize.h"

using ParserEntry = LurvanPremiumPassCarouselParser::LurvanPremiumPassCarouselParserEntry;

DESCRIBE(CarouselRewardEntry) {
    type.Field("icon", &CarouselRewardEntry::icon)
        .Field("name", &CarouselRewardEntry::name)
        .Field("description", &CarouselRewardEntry::description)
        .Field("amount", &CarouselRewardEntry::amount)
        .Field("scale", &CarouselRewardEntry::scale)
        .Field("rewardDisplayData", &CarouselRewardEntry::rewardDisplayData);
}

DESCRIBE(CarouselParser) { type.Base<Object>().Field("rewards", &CarouselParser::_rewards); }

DESCRIBE(ParserEntry) {
    type.Field("category", &ParserEntry::category)
        .Field("boxTypeId", &ParserEntry::boxTypeId)
        .Field("managerRarity", &ParserEntry::managerRarity)
        .Field("overrideIcon", &ParserEntry::overrideIcon)
        .Field("icon", &ParserEntry::icon)
        .Field("overrideName", &ParserEntry::overrideName)
        .Field("name", &ParserEntry::name)
        .Field("iconScale", &ParserEntry::iconScale)
        .Field("description", &ParserEntry::description);
}

DESCRIBE(LurvanPremiumPassCarouselParser) {
    type.Base<CarouselParser>()
        .Field("rewardIconType", &LurvanPremiumPassCarouselParser::_rewardIconType)
        .Field("parserEntries", &LurvanPremiumPassCarouselParser::_parserEntries);
}

CarouselRewards CarouselParser::GetCarouselRewards() const {
    // The supreme pass fills its own figures into the texts.
    const SubscriptionList passes = StoreItemSettings::Current().Subscriptions();
    // The first subscription alone decides. If there is none, or its reward can't localize
    // carousel entries, the pointer is null and the plain translation is used.
    const auto pass =
        passes.empty() ? nullptr : std::dynamic_pointer_cast<ISubscriptionCarouselParser>(passes[0]->GetReward());

    // Works on a copy, because _rewards must keep its text keys for the next call.
    CarouselRewards translated{_rewards};
    for (CarouselRewardEntry& entry : translated.rewards) {
        for (std::string* text : {&entry.name, &entry.description}) {
            // Empty texts stay empty and are not looked up as keys.
            if (!text->empty()) *text = pass ? pass->LocalizeCarouselEntry(*text) : Localize::Text(*text);
        }
    }
    return translated;
}

// The category must agree first; then the kind of reward decides what else counts. Chests compare
// the box type, manager cards and random card packs compare the rarity, and for everything else
// the category is enough. A Chest slot therefore ignores its managerRarity.
bool ParserEntry::Matches(const Reward& reward) const {
    if (reward.Category() != category) return false;
    if (category == ItemCategory::Chest) {
        const auto* chest = dynamic_cast<const BoxReward*>(&reward);
        // A reward in the chest category that is not a BoxReward has no box type to compare, so it
        // never matches.
        return chest && chest->boxTypeId == boxTypeId;
    }
    if (const auto* cards = dynamic_cast<const ManagerReward*>(&reward)) return cards->Rarity() == managerRarity;
    if (const auto* pack = dynamic_cast<const RandomCardsOfRarityReward*>(&reward))
        return pack->ManagersRarity() == managerRarity;
    return true;
}

CarouselRewards LurvanPremiumPassCarouselParser::GetCarouselRewards() const {
    CarouselRewards shown;
    const Ref<SeasonPassSystem> seasons = Systems::Find<SeasonPassSystem>();
    if (!seasons || !seasons->CurrentInstance()) return shown;

    const std::vector<TotalRewardsEntry>& totals = seasons->CurrentInstance()->TotalPremiumRewards();
    for (const ParserEntry& slot : _parserEntries) {
        // The entries follow the order of the slots, not of the totals. A slot takes the first
        // total that matches and is left out if there is none: 4 slots with 3 matches give 3
        // entries.
        const auto total = std::ranges::find_if(totals, [&](const auto& one) { return slot.Matches(*one.reward); });
        if (total != totals.end()) shown.rewards.push_back(MakeEntry(slot, total->reward, total->amount));
    }
    return shown;
}

CarouselRewardEntry LurvanPremiumPassCarouselParser::MakeEntry(const ParserEntry& slot,
                                                               const std::shared_ptr<Reward>& reward,
                                                               int amount) const {
    CarouselRewardEntry entry;
    const bool timeWarp = reward->Category() == ItemCategory::TimeWarp;
    // The slot's own icon comes first, then the portrait for a time warp, then the reward's icon
    // in the configured size.
    entry.icon = slot.overrideIcon ? slot.icon
                 : timeWarp        ? reward->Portrait()
                                   : reward->TryGetSpecificIcon(_rewardIconType);
    const auto* named = dynamic_cast<const IRewardWithLongName*>(reward.get());
    // The slot's name wins over the reward's long name, and that over its ordinary name.
    // TextOrItself lets a name that is no text key through unchanged.
    entry.name = Localize::TextOrItself(slot.overrideName ? slot.name : named ? named->LongName() : reward->Name());
    entry.description = Localize::TextOrItself(slot.description);
    entry.amount = amount;
    entry.scale = slot.iconScale;
    entry.rewardDisplayData = reward;
    return entry;
}
