/*
 * Finds a company's boxes, their names and their opening looks by id, and fills the random boxes
 * from remote balance data. LoadRemoteConfig picks one of two layouts; both end in
 * RandomBox::Parse and currencyPrices, which openings and price queries read later. A random box's
 * id is the name of its rarity, and that ties the balance tables to the catalogue. Box and look
 * lookups point into this object's own lists, so their results hold only while those lists stay
 * unchanged.
 */
#include "rewards/chests/GatchaSettings.h"

#include <fmt/format.h>

#include <set>

#include "config/RemoteConfigDto.h"
#include "engine/core/Strings.h"
#include "engine/core/reflection/Describe.h"
#include "framework/log/BridgeLog.h"
#include "ui/localization/Localize.h"

namespace {

using Pair = GatchaAnimationModelRaritySerializedPair;

// The box's own look, else that of its rarity; null when neither has one.
template <class Look>
const Look* FindLook(const std::vector<Pair>& pairs, std::optional<Look> Pair::* look, std::string_view boxId,
                     std::optional<BoxRarity> rarity) {
    const auto pair = std::ranges::find(pairs, boxId, &Pair::BoxId);
    // An entry may have only one of the two looks. One that lacks the look asked for counts as no
    // match.
    if (pair != pairs.end() && (*pair).*look) return &*((*pair).*look);
    // The second search takes the rarity's name as the id and passes no rarity, which ends the
    // recursion. A Gold box "Easter" without a model of its own gets the model under "Gold".
    return rarity ? FindLook(pairs, look, Enum::Name(*rarity), std::nullopt) : nullptr;
}

// The balance's tables say "Wooden" where everything else says "Wood".
template <class T>
const T& EntryFor(const std::map<std::string, T>& table, BoxRarity rarity) {
    // Only the table key changes; the catalogue's box is still found as "Wood".
    const std::string key = rarity == BoxRarity::Wood ? "Wooden" : Enum::Name(rarity);
    const auto entry = table.find(key);
    if (entry == table.end()) throw DataError(fmt::format("A chest table lacks \"{}\"", key));
    return entry->second;
}

RangeInt SlotRange(const std::vector<int>& pair) {
    if (pair.size() < 2) throw DataError("Card slots need a minimum and a maximum");
    return {pair[0], pair[1]};
}

std::vector<RandomBox::BoxPriceEntry> EventPrices(const EventChestDto& chest) {
    constexpr int LastRank = 99;
    // Past its end a list repeats its last price; an empty list costs 0.
    const auto at = [](const std::vector<int>& prices, int index) {
        return prices.empty() ? 0 : prices[std::min<std::size_t>(index, prices.size() - 1)];
    };
    // The longer list sets the number of entries. Gold {10, 20, 30} with research {5} gives three,
    // each with research 5, and the last covers ranks 2 to 99. With both lists empty there are no
    // entries, and GetPrice throws.
    const int count = static_cast<int>(std::max(chest.GoldPrice.size(), chest.ResearchPrice.size()));
    std::vector<RandomBox::BoxPriceEntry> prices;
    for (int i = 0; i < count; ++i)
        prices.push_back({{i, i == count - 1 ? LastRank : i}, at(chest.ResearchPrice, i), at(chest.GoldPrice, i)});
    return prices;
}

}  // namespace

DESCRIBE(GatchaAnimationModelRaritySerializedPair) {
    type.Field("_boxId", &Pair::BoxId)
        .Field("_animationModel", &Pair::AnimationModel)
        .Field("_animationSprite", &Pair::AnimationSprite);
}

DESCRIBE(GatchaSettings) {
    type.Base<Object>()
        .Field("_customRewardBoxes", &GatchaSettings::_customRewardBoxes)
        .Field("_randomRewardBoxes", &GatchaSettings::_randomRewardBoxes)
        .Field("_animationModelRarity", &GatchaSettings::_animationModelRarity)
        .Field("_defaultModel", &GatchaSettings::_defaultModel)
        .Field("_defaultSprite", &GatchaSettings::_defaultSprite)
        .Field("UseDifferentChestForRankUp", &GatchaSettings::_useDifferentChestForRankUp)
        .Field("_rankUpSprite", &GatchaSettings::_rankUpSprite);
}

std::vector<const Box*> GatchaSettings::RewardBoxes() const {
    std::vector<const Box*> boxes;
    for (const Box& box : _customRewardBoxes) boxes.push_back(&box);
    for (const Box& box : _randomRewardBoxes) boxes.push_back(&box);
    return boxes;
}

const Box* GatchaSettings::GetRewardBox(std::string_view boxTypeId) const {
    // Custom boxes come first, so one with the id of a random box hides it.
    for (const Box* box : RewardBoxes()) {
        if (box->BoxTypeId() == boxTypeId) return box;
    }
    return nullptr;
}

std::string GatchaSettings::GetBoxRewardName(std::string_view boxTypeId) const {
    const auto boxes = RewardBoxes();
    const auto box = std::ranges::find(boxes, Strings::ToLower(boxTypeId),
                                       [](const Box* box) { return Strings::ToLower(box->BoxTypeId()); });
    // An unknown id and a box without a rarity both get the plain "chest" text; Gold gets
    // "box_rarity_gold".
    const bool hasName = box != boxes.end() && (*box)->Rarity();
    return Localize::Text(hasName ? "box_rarity_" + (*box)->RarityLocaName() : "chest");
}

const GatchaAnimationModel& GatchaSettings::GetAnimationModel(std::string_view boxId,
                                                              std::optional<BoxRarity> rarity) const {
    const auto* model = FindLook(_animationModelRarity, &Pair::AnimationModel, boxId, rarity);
    return model ? *model : _defaultModel;
}

const GatchaAnimationSprite& GatchaSettings::GetAnimationSprite(std::string_view boxId,
                                                                std::optional<BoxRarity> rarity) const {
    const auto* sprite = FindLook(_animationModelRarity, &Pair::AnimationSprite, boxId, rarity);
    return sprite ? *sprite : _defaultSprite;
}

void GatchaSettings::ReassignCustomBoxesContentCompany(const AssemblyCompany& newCompany) {
    // Random boxes hold numbers and no ready rewards, so they need no change.
    for (CustomBox& box : _customRewardBoxes) box.ReassignContentCompany(newCompany);
}

bool GatchaSettings::AreBoxIdsUnique() const {
    std::set<std::string> ids;
    // insert reports false for an id already in the set, which ends the check.
    return std::ranges::all_of(_customRewardBoxes, [&](const Box& box) { return ids.insert(box.BoxTypeId()).second; });
}

void GatchaSettings::LoadRemoteConfig(const RemoteConfigDto& value) {
    // Chests wins when both are present. With neither, the error is logged and the boxes keep
    // their earlier numbers.
    if (value.Chests) return LoadMainChests(*value.Chests);
    if (value.EventChests) return LoadEventChests(*value.EventChests);
    BridgeLog::LogError("Missing Chests or EventChests in remote config dto", LogMessageType::FILELOADING);
}

RandomBox& GatchaSettings::RequireRandomBox(std::string_view rarityName) {
    const auto box = std::ranges::find(_randomRewardBoxes, rarityName, &RandomBox::BoxTypeId);
    if (box == _randomRewardBoxes.end()) throw DataError(fmt::format("The catalogue has no '{}' chest", rarityName));
    return *box;
}

void GatchaSettings::LoadMainChests(const ChestsDto& chests) {
    for (const ChestPricesDto& entry : chests.ChestsPrices) {
        auto& prices = RequireRandomBox(entry.Rarity).currencyPrices;
        // The entry replaces the old prices in full; a box that no entry names keeps its own.
        prices.clear();
        for (const auto& [ranks, research, gold] : entry.CurrencyPrices)
            prices.push_back({{ranks.StartValue, ranks.EndValue}, research, gold});
    }
    // Each rarity must be in all three tables and in the catalogue, or the load throws.
    for (const BoxRarity rarity : Enum::Values<BoxRarity>()) {
        const ChestBaseDropDto& drop = EntryFor(chests.BaseDrops, rarity);
        const CardSlotsDto& slots = EntryFor(chests.MinMaxCardSlots, rarity);
        std::vector<int> research, cards, trophies;
        for (const ChestMultiplierDto& multiplier : EntryFor(chests.Multipliers, rarity)) {
            // The cast drops the fraction: a multiplier of 1.5 on 25 points gives 37. The first
            // multiplier is for rank index 0, the next for 1, and so on.
            research.push_back(static_cast<int>(multiplier.ResearchPoints * static_cast<float>(drop.Science)));
            cards.push_back(static_cast<int>(multiplier.Cards * drop.Cards));
            // Trophies scale with the research multiplier. Without them the list stays empty,
            // which RandomBox reads as 0 at every rank.
            if (drop.Trophies > 0)
                trophies.push_back(static_cast<int>(multiplier.ResearchPoints * static_cast<float>(drop.Trophies)));
        }
        // A list of one value holds for every rank, since RandomBox reads past the end as the last
        // entry. The Common rate does not set a card count: commons are what the other rarities
        // leave.
        RequireRandomBox(Enum::Name(rarity))
            .Parse(std::move(research), std::move(cards), SlotRange(slots.Total),
                   {{ManagerRarity::Common, {1}, SlotRange(slots.Common)},
                    {ManagerRarity::Rare, {drop.Rares}, SlotRange(slots.Rare)},
                    {ManagerRarity::Epic, {drop.Epics}, SlotRange(slots.Epic)},
                    {ManagerRarity::Legendary, {drop.Legendaries}, SlotRange(slots.Legendary)}},
                   std::move(trophies));
    }
}

void GatchaSettings::LoadEventChests(const EventChestsDto& chests) {
    const std::pair<BoxRarity, const EventChestDto&> entries[] = {{BoxRarity::Wood, chests.ChestWood},
                                                                  {BoxRarity::Stone, chests.ChestStone},
                                                                  {BoxRarity::Silver, chests.ChestSilver},
                                                                  {BoxRarity::Gold, chests.ChestGold}};
    // Only these four boxes are filled; others keep what they have.
    for (const auto& [rarity, chest] : entries) {
        const CardSlotsDto& slots = EntryFor(chests.MinMaxCardSlots, rarity);
        std::vector<float> commonRates;
        for (const float rare : chest.RareCards) commonRates.push_back(1 - rare);

        RandomBox& box = RequireRandomBox(Enum::Name(rarity));
        // Epic and Legendary have no rates here, so GetNumberOfRandomCards gives none of them.
        box.Parse(chest.ResearchPoints, chest.TotalCards, SlotRange(slots.Total),
                  {{ManagerRarity::Common, commonRates, SlotRange(slots.Common)},
                   {ManagerRarity::Rare, chest.RareCards, SlotRange(slots.Rare)}},
                  chest.Trophies);
        box.currencyPrices = EventPrices(chest);
    }
}
