/*
 * Draws daily deals by weight from tables that come with the remote config. For each slot,
 * DrawItems picks a template, and Draw turns it into an item in three steps: an amount, a reward
 * of that amount, and a cost. A step that yields nothing makes Draw return null, and DrawItems
 * then tries the slot's other templates. The base class owns this sequence, while the two
 * subclasses supply the amounts and the card prices from their own tables. LoadRemoteConfig has to
 * fill the slots first, since without slots nothing is drawn.
 */
#include "store/deals/DailyDealsSettings.h"

#include "config/RemoteConfigDto.h"
#include "economy/company/AssemblyCompany.h"
#include "economy/company/AssemblyCompanySettings.h"
#include "economy/managers/ManagerConfig.h"
#include "engine/core/Random.h"
#include "engine/core/reflection/Describe.h"
#include "framework/log/BridgeLog.h"
#include "framework/values/RandomUtils.h"
#include "rewards/cards/CardDraw.h"
#include "rewards/cards/ManagerReward.h"
#include "rewards/chests/BoxReward.h"
#include "rewards/chests/GatchaSettings.h"
#include "rewards/kinds/CurrencyRewards.h"

namespace {

// Nothing when no option has any weight.
template <class List, class GetWeight>
std::optional<int> DrawIndex(const List& options, GetWeight weightOf) {
    // The weighted draw is reached only when at least one weight is positive. std::invoke lets
    // callers pass a member pointer such as &Option::Weight as well as std::identity for plain
    // numbers.
    if (std::ranges::none_of(options, [&](const auto& option) { return std::invoke(weightOf, option) > 0; })) return {};
    return RandomUtils::RandomIndexFromWeights(options, weightOf).second;
}

// The result points into the caller's table, so it must not be kept beyond a reload of the config.
// Null means that the table is empty or has no positive weight.
template <class Option>
const Option* DrawOption(const std::vector<Option>& options) {
    const std::optional<int> index = DrawIndex(options, &Option::Weight);
    return index ? &options[*index] : nullptr;
}

// Finds the first row of that rarity; further rows with the same rarity are ignored. Null when
// there is none, which callers treat as nothing to offer or, for chest costs, as no research
// price.
template <class Row, class Rarity>
const Row* RowOf(const std::vector<Row>& rows, Rarity rarity) {
    const auto row = std::ranges::find(rows, rarity, &Row::Rarity);
    return row == rows.end() ? nullptr : &*row;
}

// Index 0 is research and index 1 is gold. With both weights at 0 the draw is empty, which does
// not equal 0, so gold is the fallback.
bool DrawResearchOverGold(int researchWeight, int goldWeight) {
    return DrawIndex(std::array{researchWeight, goldWeight}, std::identity()) == 0;
}

// The last range serves all higher ranks.
int DrawCardCount(const CardAmountsDto* amounts, const std::vector<int>& weights, int rank) {
    if (!amounts || amounts->DropAmountOptions.empty()) return 0;
    const auto& ranges = amounts->DropAmountOptions;
    // Takes the first range whose end reaches the rank and does not look at where a range starts,
    // so the ranges must be in ascending order. With ranges that end at 5 and 10, rank 7 takes the
    // second, and rank 12 finds none and takes the last.
    const auto range = std::ranges::find_if(ranges, [&](const auto& one) { return rank <= one.RankRange.EndValue; });
    const std::vector<int>& counts = (range == ranges.end() ? ranges.back() : *range).DropAmountOptions;
    const std::optional<int> index = DrawIndex(weights, std::identity());
    // Weights and counts come from separate tables and may differ in length. With four weights and
    // three counts, a drawn index of 3 is cut to 2 and gives the last count.
    return index && !counts.empty() ? counts[std::min<std::size_t>(*index, counts.size() - 1)] : 0;
}

// Null both when the company has no box under the rarity's name and when that box is not a
// RandomBox.
const RandomBox* ChestOf(BoxRarity rarity, const AssemblyCompany& company) {
    return dynamic_cast<const RandomBox*>(company.Settings()->Gatcha->GetRewardBox(Enum::Name(rarity)));
}

// A share of what that chest holds at the company's rank.
int ShareOfChest(CustomItemType type, BoxRarity rarity, float share, const AssemblyCompany& company) {
    const RandomBox* chest = ChestOf(rarity, company);
    if (!chest) return 0;
    const int rankIndex = company.PrestigeLevelIndex();
    int held = 0;
    if (type == CustomItemType::Research) held = chest->CalculateRandomizedResearchPoint(rankIndex);
    if (type == CustomItemType::Trophies) held = chest->CalculateRandomizedTrophies(rankIndex);
    if (type == CustomItemType::ManagerCard) {
        // The cards of all rarities in the chest are added up, not just those of the rarity on
        // offer.
        for (const auto& [cardRarity, cards] : chest->GetNumberOfRandomCards(rankIndex)) held += cards;
    }
    // The share is rounded down but is at least 1: a quarter of 10 gives 2, and a quarter of 2
    // gives 1 instead of 0. Only a missing chest returns 0.
    return std::max(1, Math::TruncateToInt(held * share));
}

std::shared_ptr<Reward> DrawCards(ManagerRarity rarity, int cards,
                                  const std::vector<ADailyDealsSettings::Item>& taken) {
    ManagerConfigList managers = CardDraw::AvailableManagers(rarity);
    // Leaves only managers that still need cards and that no earlier deal of this draw offers.
    // Deals with other rewards fail the cast and do not count.
    std::erase_if(managers, [&](const auto& manager) {
        return CardDraw::CardsStillNeeded(*manager) <= 0 || std::ranges::any_of(taken, [&](const auto& deal) {
                   const auto offered = std::dynamic_pointer_cast<ManagerReward>(deal->GetReward());
                   return offered && offered->ManagerID() == manager->ID();
               });
    });
    if (managers.empty()) return nullptr;
    const ManagerConfig& manager = *managers[Random::Range(0, static_cast<int>(managers.size()))];
    // The count is cut to what the manager can still use: 20 drawn cards become 8 when 8 are
    // needed. The reward can therefore hold fewer cards than were asked for, which Draw takes into
    // account for the price.
    return ManagerReward::CreateReward(manager.ID(), std::min(cards, CardDraw::CardsStillNeeded(manager)));
}

// The weight is a separate argument because an event deal has a weight for each slot, while a
// regular deal has just one.
CustomItemTemplate ToTemplate(const DealDto& deal, int weight) {
    return {weight, deal.AdRequired, deal.ItemType, deal.Rarity, deal.Box};
}

}  // namespace

DESCRIBE(ADailyDealsSettings) { type.Base<Object>(); }
DESCRIBE(DailyDealsSettings) { type.Base<ADailyDealsSettings>(); }
DESCRIBE(EventDailyDealsSettings) { type.Base<ADailyDealsSettings>(); }

std::vector<ADailyDealsSettings::Item> ADailyDealsSettings::DrawItems(const AssemblyCompany& company) const {
    std::vector<Item> items;
    for (const CustomItemSlot& slot : _slots) {
        // A template that has nothing to offer at this rank drops out of the draw.
        std::vector<CustomItemTemplate> left = slot.templates;
        // Each pass either fills the slot or removes the template that failed, so the loop ends.
        // It also ends when only templates without a positive chance are left, and the slot then
        // adds no deal. The list can thus be shorter than the number of slots.
        while (const std::optional<int> index = DrawIndex(left, &CustomItemTemplate::chance)) {
            // The items drawn so far go along, so that a later slot does not offer the same
            // manager again.
            if (Item item = Draw(left[*index], company, items)) {
                items.push_back(std::move(item));
                break;
            }
            left.erase(left.begin() + *index);
        }
    }
    return items;
}

ADailyDealsSettings::Item ADailyDealsSettings::GetAdManagerCard(const CustomItemTemplate& item,
                                                                const AssemblyCompany& company) const {
    // Only the rarity is taken over from the template; the item type keeps its default, manager
    // cards. The empty list means that a manager already among the daily deals may come up here
    // too.
    return Draw({.adRequired = true, .managerRarity = item.managerRarity}, company, {});
}

ADailyDealsSettings::Item ADailyDealsSettings::Draw(const CustomItemTemplate& item, const AssemblyCompany& company,
                                                    const std::vector<Item>& taken) const {
    // A chest is a single piece, so the amount tables are not asked for it.
    int amount = item.itemType == CustomItemType::Chest ? 1 : DrawAmount(item, company);
    if (amount <= 0) return nullptr;

    std::shared_ptr<Reward> reward;
    switch (item.itemType) {
        case CustomItemType::ManagerCard: reward = DrawCards(item.managerRarity, amount, taken); break;
        case CustomItemType::Gold: reward = HardCurrencyReward::CreateReward(amount); break;
        case CustomItemType::Research: reward = ResearchReward::CreateReward(amount); break;
        case CustomItemType::Trophies: reward = TrophyReward::CreateReward(amount); break;
        case CustomItemType::Chest:
            // DrawCost dereferences this same lookup without a check. It relies on a missing chest
            // leaving the reward null here, which keeps DrawCost from being called.
            if (ChestOf(item.boxRarity, company))
                reward = BoxReward::CreateReward(std::string(Enum::Name(item.boxRarity)), company.Name());
            break;
    }
    // The price has to follow the cards really granted, which DrawCards may have cut below the
    // drawn amount.
    if (const auto cards = std::dynamic_pointer_cast<ManagerReward>(reward)) amount = cards->NumElements;

    const std::optional<Cost> cost = reward ? DrawCost(item, amount, company) : std::nullopt;
    if (!cost) return nullptr;
    CustomStoreItem::Deal deal;
    deal.Type = item.itemType;
    deal.Reward = RewardData(std::move(reward));
    deal.FeeType = cost->type;
    deal.Price = cost->price;
    return std::make_shared<CustomStoreItem>(std::move(deal));
}

std::optional<ADailyDealsSettings::Cost> ADailyDealsSettings::DrawCost(const CustomItemTemplate& item, int amount,
                                                                       const AssemblyCompany& company) const {
    // A default Cost is a video with a price of 0.
    if (item.adRequired) return Cost();
    if (item.itemType == CustomItemType::ManagerCard) return DrawCardCost(item.managerRarity, amount);
    // Currencies have no price but a video.
    if (item.itemType != CustomItemType::Chest) return Cost();

    const RandomBox& chest = *ChestOf(item.boxRarity, company);
    // A chest without prices cannot be sold for currency, so its template drops out of the slot's
    // draw.
    if (chest.currencyPrices.empty()) return std::nullopt;
    const int rank = company.PrestigeLevel();
    if (DrawChestCostsResearch(item.boxRarity))
        return Cost{RewardFeeType::ResearchCurrencyPurchase, chest.GetPrice(ResourceType::ResearchPoints, rank)};
    return Cost{RewardFeeType::HardCurrencyPurchase, chest.GetPrice(ResourceType::HardCurrency, rank)};
}

void DailyDealsSettings::LoadRemoteConfig(const RemoteConfigDto& remoteConfigDto) {
    // Without a shop section the error is logged and the tables and slots loaded before stay in
    // use.
    if (!remoteConfigDto.Shop)
        return BridgeLog::LogError("Missing StoreItems in remote config dto", LogMessageType::FILELOADING);
    _adDrop = remoteConfigDto.Shop->AdDrop;
    _cardDraw = remoteConfigDto.Shop->CardDraw;
    // Slots are appended below, so a second load would double them without this.
    _slots.clear();
    for (const DealSlotDto& slot : remoteConfigDto.Shop->Slots) {
        auto& templates = _slots.emplace_back().templates;
        for (const DealTemplateDto& deal : slot.Templates) templates.push_back(ToTemplate(deal, deal.Weight));
    }
}

int DailyDealsSettings::DrawAmount(const CustomItemTemplate& item, const AssemblyCompany& company) const {
    if (item.itemType == CustomItemType::Gold) {
        const GoldAdDropDto* drop = DrawOption(_adDrop.GoldAdDropOptions);
        return drop ? drop->Amount : 0;
    }
    if (item.itemType == CustomItemType::Research) {
        const ResearchAdDropDto* drop = DrawOption(_adDrop.ResearchAdDropOptions);
        return drop ? ShareOfChest(item.itemType, drop->RarityMultiplierBase, drop->WoodChestAmountMultiplier, company)
                    : 0;
    }
    // Trophies end here with an amount of 0, so a template for them gives no deal in the regular
    // store.
    if (item.itemType != CustomItemType::ManagerCard) return 0;

    const ManagerRarity rarity = item.managerRarity;
    const int rank = company.PrestigeLevel();
    // Video deals have their own weights and counts, apart from those of deals that cost currency.
    if (item.adRequired) {
        const CardAdDropDto* weights = RowOf(_adDrop.CardAdDropOptions, rarity);
        return weights ? DrawCardCount(RowOf(_adDrop.CardAdDropAmountOptions, rarity), weights->DropAmountOptions, rank)
                       : 0;
    }
    const CardDrawWeightsDto* weights = RowOf(_cardDraw.CardDrawAmountOptionsWeights, rarity);
    return weights ? DrawCardCount(RowOf(_cardDraw.CardDrawAmountOptions, rarity), weights->Weights, rank) : 0;
}

std::optional<ADailyDealsSettings::Cost> DailyDealsSettings::DrawCardCost(ManagerRarity rarity, int cards) const {
    const CardCostDto* cost = RowOf(_cardDraw.CardCostOptions, rarity);
    if (!cost) return std::nullopt;
    // One currency is drawn for the whole deal, and the price grows with the count: 8 cards at a
    // rate of 5 cost 40.
    if (DrawResearchOverGold(cost->ResearchWeight, cost->GoldWeight))
        return Cost{RewardFeeType::ResearchCurrencyPurchase, cards * cost->ResearchRatePerCard};
    return Cost{RewardFeeType::HardCurrencyPurchase, cards * cost->GoldRatePerCard};
}

bool DailyDealsSettings::DrawChestCostsResearch(BoxRarity rarity) const {
    const ChestCostDto* cost = RowOf(_cardDraw.ChestCostOptions, rarity);
    // A chest without a cost row is sold for hard currency.
    return cost && DrawResearchOverGold(cost->ResearchWeight, cost->GoldWeight);
}

void EventDailyDealsSettings::LoadRemoteConfig(const RemoteConfigDto& remoteConfigDto) {
    if (!remoteConfigDto.EventStore)
        return BridgeLog::LogError("Missing EventStore in remote config dto", LogMessageType::FILELOADING);
    const EventStoreDto& store = *remoteConfigDto.EventStore;
    _cardAmountDraw = store.CardAmountDraw;
    _costDraw = store.CostDraw;
    _adDraw = store.AdDraw;

    // The longest weight list sets the number of slots. With the weights {5, 0, 2} for one deal
    // and {1} for another there are three slots, and the second deal has the weights 1, 0 and 0 in
    // them.
    std::size_t slotCount = 0;
    for (const EventDealTemplateDto& deal : store.CustomItems) slotCount = std::max(slotCount, deal.Weights.size());
    _slots.assign(slotCount, {});
    for (std::size_t slot = 0; slot < slotCount; ++slot) {
        for (const EventDealTemplateDto& deal : store.CustomItems)
            _slots[slot].templates.push_back(ToTemplate(deal, slot < deal.Weights.size() ? deal.Weights[slot] : 0));
    }
}

int EventDailyDealsSettings::DrawAmount(const CustomItemTemplate& item, const AssemblyCompany& company) const {
    // Every rarity but Common shares the Rare tables, here and in DrawCardCost.
    const bool common = item.managerRarity == ManagerRarity::Common;
    if (item.itemType == CustomItemType::ManagerCard && !item.adRequired) {
        const EventCardAmountDto* draw = DrawOption(common ? _cardAmountDraw.Common : _cardAmountDraw.Rare);
        return draw ? ShareOfChest(item.itemType, draw->RarityToMultiply, draw->AmountMultiplier, company) : 0;
    }

    // Starts with the table for cards that cost a video; the lines below replace it for the other
    // kinds of deal.
    const std::vector<EventAdDrawDto>* options = common ? &_adDraw.Common : &_adDraw.Rare;
    if (item.itemType == CustomItemType::Gold) options = &_adDraw.Gold;
    if (item.itemType == CustomItemType::Research) options = &_adDraw.Research;
    if (item.itemType == CustomItemType::Trophies) options = &_adDraw.Trophies;
    const EventAdDrawDto* draw = DrawOption(*options);
    if (!draw) return 0;
    // A fixed amount goes before a share of a chest.
    if (draw->Amount > 0) return Math::TruncateToInt(draw->Amount * draw->AmountMultiplier);
    return ShareOfChest(item.itemType, draw->RarityToMultiply, draw->AmountMultiplier, company);
}

std::optional<ADailyDealsSettings::Cost> EventDailyDealsSettings::DrawCardCost(ManagerRarity rarity, int cards) const {
    const EventCardCostDto* cost = DrawOption(rarity == ManagerRarity::Common ? _costDraw.Common : _costDraw.Rare);
    if (!cost) return std::nullopt;
    const bool research = cost->Currency == ResourceType::ResearchPoints;
    // The price is rounded up and is at least 1: 3 cards at a rate of 2.5 cost 8, and a rate of 0
    // still costs 1.
    return Cost{research ? RewardFeeType::ResearchCurrencyPurchase : RewardFeeType::HardCurrencyPurchase,
                std::max(1, Math::TruncateToInt(std::ceil(cards * cost->RatePerCard)))};
}
