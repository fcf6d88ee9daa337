/*
 * Draws the contents of a chest whose amounts depend on rank, and tells in advance what it may
 * give. GetRandomizedRewards first draws card counts per rarity, then the number of slots those
 * cards are spread over, and hands both to a CardDraw that also takes the research points;
 * trophies come last. TemplateDisplayData reads the same tables and bonuses but draws nothing.
 * Bonuses come from the company being played, as does the rank of an opening.
 */
#include "rewards/chests/RandomBox.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "economy/company/AssemblyCompany.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/reflection/Describe.h"
#include "framework/values/ClickerMath.h"
#include "rewards/CurrentCompany.h"
#include "rewards/cards/CardDraw.h"
#include "rewards/cards/CardRewardVisuals.h"
#include "rewards/kinds/RandomResearchReward.h"

namespace {

template <class T>
float AtRank(const std::vector<T>& perRank, int rankIndex) {
    // The empty case must come first, as the clamp needs an upper end of at least 0. With three
    // entries, index 7 reads the third and -1 the first.
    if (perRank.empty()) return 0;
    return static_cast<float>(perRank[std::clamp(rankIndex, 0, static_cast<int>(perRank.size()) - 1)]);
}

// 2.4 gives 3 four times in ten, and otherwise 2.
int RoundByChance(float value) {
    const float whole = std::trunc(value);
    return static_cast<int>(whole) + (Random::Value() < value - whole);
}

// Ends that are pleasant to read: two significant digits.
RangeInt RangeAround(float value, float lowFactor, float highFactor) {
    const auto round = [](float end) {
        // Rounding before the cast keeps a float just under 1100 from becoming 1099. A value of
        // 1234 with factors 0.9 and 1.1 gives 1100 to 1400.
        return static_cast<int>(std::nearbyint(static_cast<float>(ClickerMath::RoundToSignificantDigits(end, 2))));
    };
    return {round(value * lowFactor), round(value * highFactor)};
}

int DrawFrom(RangeInt range) { return Random::Range(range.start, range.end); }

}  // namespace

DESCRIBE(RandomBox::CardDropRate) {
    type.Field("_rarity", &CardDropRate::rarity)
        .Field("_dropRates", &CardDropRate::dropRates)
        .Field("_bounds", &CardDropRate::bounds);
}

DESCRIBE(RandomBox::BoxPriceEntry) {
    type.Field("rankRange", &BoxPriceEntry::rankRange)
        .Field("researchPrice", &BoxPriceEntry::researchPrice)
        .Field("goldPrice", &BoxPriceEntry::goldPrice);
}

DESCRIBE(RandomBox) {
    type.Base<Box>()
        .Field("_rarity", &RandomBox::_rarity)
        .Field("_researchPointsPerRank", &RandomBox::_researchPointsPerRank)
        .Field("_cardsNumberDropRate", &RandomBox::_cardsNumberDropRate)
        .Field("_trophiesPerRank", &RandomBox::_trophiesPerRank)
        .Field("_totalCardsBounds", &RandomBox::_totalCardsBounds)
        .Field("_cardDropRates", &RandomBox::_cardDropRates)
        .Field("currencyPrices", &RandomBox::currencyPrices);
}

float RandomBox::CardDropRate::GetDropRate(int rankIndex) const { return AtRank(dropRates, rankIndex); }

std::string RandomBox::BoxTypeId() const { return Enum::Name(_rarity); }

void RandomBox::Parse(std::vector<int> researchPoints, std::vector<int> cardsNumberDropRate, RangeInt totalCardsBounds,
                      std::vector<CardDropRate> cardDropRates, std::vector<int> trophiesPerRank) {
    // These five tables are replaced together; currencyPrices is not among them and is set by the
    // loader.
    _researchPointsPerRank = std::move(researchPoints);
    _cardsNumberDropRate = std::move(cardsNumberDropRate);
    _totalCardsBounds = totalCardsBounds;
    _cardDropRates = std::move(cardDropRates);
    _trophiesPerRank = std::move(trophiesPerRank);
}

float RandomBox::CardsModifier() const {
    const ManagerBonuses& bonuses = CurrentCompany::Get().CompanyBonuses();
    // A bonus is a share on top: 0.5 gives 1.5 times the cards. Rarities other than these three
    // get none.
    switch (_rarity) {
        case BoxRarity::Wood: return 1 + bonuses.BonusCardWoodMultiplier();
        case BoxRarity::Stone: return 1 + bonuses.BonusCardStoneMultiplier();
        case BoxRarity::Iron: return 1 + bonuses.BonusCardIronMultiplier();
        default: return 1;
    }
}

float RandomBox::ResearchPointsModifier() const {
    const ManagerBonuses& bonuses = CurrentCompany::Get().CompanyBonuses();
    switch (_rarity) {
        case BoxRarity::Wood: return 1 + bonuses.BonusResearchWoodMultiplier();
        case BoxRarity::Stone: return 1 + bonuses.BonusResearchStoneMultiplier();
        case BoxRarity::Iron: return 1 + bonuses.BonusResearchIronMultiplier();
        default: return 1;
    }
}

RandomBox::CountsByRarity RandomBox::GetNumberOfRandomCards(int rankIndex) const {
    const float modifier = CardsModifier();
    int unassigned = RoundByChance(modifier * AtRank(_cardsNumberDropRate, rankIndex));
    CountsByRarity cards;
    for (const CardDropRate& rate : _cardDropRates) {
        if (!rate.IsNotCommon()) continue;
        // Each rarity takes from what is left, in table order, so the counts cannot exceed the
        // total. With 15 cards and a rare rate of 2.4 at modifier 1.5, the 3.6 rares become 3 or 4
        // and leave 12 or 11.
        cards.emplace_back(rate.rarity, std::min(RoundByChance(rate.GetDropRate(rankIndex) * modifier), unassigned));
        unassigned -= cards.back().second;
    }
    cards.emplace_back(ManagerRarity::Common, unassigned);
    return cards;
}

RangeInt RandomBox::SlotBounds(ManagerRarity rarity) const {
    const auto rate = std::ranges::find(_cardDropRates, rarity, &CardDropRate::rarity);
    return rate != _cardDropRates.end() ? rate->bounds : RangeInt{1, 1};
}

RandomBox::CountsByRarity RandomBox::GetNumberOfRandomSlots(const CountsByRarity& numberOfCards) const {
    CountsByRarity slots;
    int total = 0;
    for (const auto [rarity, cards] : numberOfCards) {
        if (cards < 1) continue;
        const auto [fewest, most] = SlotBounds(rarity);
        // The upper end is exclusive, hence the + 1. The lower end is cut to the number of cards:
        // 2 cards with a minimum of 3 start from 2 slots.
        slots.emplace_back(rarity, Random::Range(std::min(std::max(fewest, 1), cards), most + 1));
        total += slots.back().second;
    }
    for (auto& [rarity, count] : slots) {
        // Slots are added until the chest's minimum is met, earlier rarities first and each up to
        // its own maximum. Rare 1 of 2 and Common 2 of 4, with a chest minimum of 5, become 2 and
        // 3.
        const int added = std::max(0, std::min(SlotBounds(rarity).end - count, _totalCardsBounds.start - total));
        count += added;
        total += added;
    }
    for (auto& [rarity, count] : slots) {
        // The reverse for a total that is too high: Rare 3 with a minimum of 1 and Common 4, under
        // a chest maximum of 5, become 1 and 4. The max with 0 leaves alone a count already under
        // its own minimum.
        const int removed = std::max(0, std::min(count - SlotBounds(rarity).start, total - _totalCardsBounds.end));
        count -= removed;
        total -= removed;
    }
    // A rarity without managers keeps one slot, so that its cards are paid in research points.
    for (auto& [rarity, count] : slots)
        count = std::min(count, std::max(1, static_cast<int>(CardDraw::AvailableManagers(rarity).size())));
    return slots;
}

RangeInt RandomBox::ResearchRange(int rankIndex) const {
    return RangeAround(AtRank(_researchPointsPerRank, rankIndex) * ResearchPointsModifier(), 0.9f, 1.1f);
}

int RandomBox::CalculateRandomizedResearchPoint(int rankIndex) const { return DrawFrom(ResearchRange(rankIndex)); }

int RandomBox::CalculateRandomizedTrophies(int rankIndex) const {
    return DrawFrom(RangeAround(AtRank(_trophiesPerRank, rankIndex), 0.95f, 1.05f));
}

RewardList RandomBox::GetRandomizedRewards(std::vector<const ManagerConfig*> guaranteedCardSlots) const {
    const int rankIndex = CurrentCompany::Get().PrestigeLevelIndex();
    // Drawn once and kept: another call would give other counts, and the slots below must fit
    // these.
    const CountsByRarity cards = GetNumberOfRandomCards(rankIndex);

    CardDraw draw(std::move(guaranteedCardSlots));
    draw.AddResearch(CalculateRandomizedResearchPoint(rankIndex));
    // Slots are made only for rarities found in cards, so the lookup below cannot miss.
    for (const auto [rarity, slots] : GetNumberOfRandomSlots(cards))
        draw.Deal(rarity, std::ranges::find(cards, rarity, &CountsByRarity::value_type::first)->second, slots);

    RewardList rewards = draw.ToRewards();
    // A chest without trophies draws 0 and gets no trophy item.
    if (const int trophies = CalculateRandomizedTrophies(rankIndex))
        rewards.push_back(TrophyReward::CreateReward(trophies));
    return rewards;
}

// The promise is what an opening at that rank gives. Cards of a rarity that no manager of the rank has yet come as
// research: in the sure range as far as their count is certain, and the one that only luck may add on its own row.
RewardDisplayList RandomBox::TemplateDisplayData(int prestigeIndex) const {
    const float modifier = CardsModifier();
    // Cut down, not rounded by chance: only the certain part of the total is promised.
    int cards = static_cast<int>(modifier * AtRank(_cardsNumberDropRate, prestigeIndex));
    int sureResearch = 0;
    RewardDisplayList chances;
    for (const CardDropRate& rate : _cardDropRates) {
        if (!rate.IsNotCommon()) continue;
        // A chest that cannot hold a rarity does not name it.
        const float chance = rate.bounds.end >= 1 ? rate.GetDropRate(prestigeIndex) * modifier : 0;
        if (chance <= 0) continue;
        // Managers are asked for by rank, one above the index. Cards on a chance row stay in the
        // total below; only those sure to become research leave it.
        if (!CardDraw::AvailableManagers(rate.rarity, prestigeIndex + 1).empty()) {
            chances.push_back(std::make_shared<ManagerCardChanceRewardVisuals>(rate.rarity, chance));
            continue;
        }
        const int worth = CardDraw::ConvertManagerCardRarityToResearchPoints(rate.rarity);
        // A chance of 2.4 with 10 cards and a worth of 50 makes 2 sure cards: 100 points go on
        // both ends of the range, 8 cards remain, and the other 0.4 gets a lucky row.
        const int sure = std::min(static_cast<int>(chance), cards);
        sureResearch += sure * worth;
        cards -= sure;
        if (chance > static_cast<float>(sure) && cards > 0)
            chances.push_back(std::make_shared<LuckyResearchPointsRewardVisuals>(worth));
    }

    RewardDisplayList items;
    // Without research of either kind this row is left out; the card total is shown even at 0.
    if (AtRank(_researchPointsPerRank, prestigeIndex) > 0 || sureResearch > 0) {
        const RangeInt drawn = ResearchRange(prestigeIndex);
        items.push_back(std::make_shared<RandomResearchPointsRewardVisuals>(
            RangeInt{drawn.start + sureResearch, drawn.end + sureResearch}));
    }
    std::ranges::move(chances, std::back_inserter(items));
    items.push_back(std::make_shared<TotalManagerCardsRewardVisuals>(cards, ManagerRarity::Common));
    return items;
}

int RandomBox::GetPrice(ResourceType resourceType, int rank) const {
    if (resourceType != ResourceType::ResearchPoints && resourceType != ResourceType::HardCurrency)
        throw std::invalid_argument("Chests have no price in " + Enum::Name(resourceType));
    // Checked before the search because back() below needs an entry.
    if (currencyPrices.empty()) throw DataError("The " + BoxTypeId() + " chest has no prices");

    // Both ends of a range count, and the first match wins. A rank that no range covers pays the
    // last entry's price.
    const auto covering = std::ranges::find_if(currencyPrices, [rank](const BoxPriceEntry& entry) {
        return entry.rankRange.start <= rank && rank <= entry.rankRange.end;
    });
    const BoxPriceEntry& price = covering != currencyPrices.end() ? *covering : currencyPrices.back();
    return resourceType == ResourceType::HardCurrency ? price.goldPrice : price.researchPrice;
}

void RandomBox::Test() const {
    // One opening goes to the log; nothing is claimed here.
    for (const auto& reward : GetRewards()) EngineLog::Info(reward->Name() + ": " + reward->Quantity());
}
