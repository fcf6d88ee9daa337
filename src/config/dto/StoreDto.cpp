/*
 * Binds the data keys of the main store and of an event's store to the records in StoreDto.h.
 * ShopDto and EventStoreDto both take in the keys of StoreItemsDto through Base and then add their
 * own. Deals work the same way: both kinds of template build on DealDto. The spelling of keys
 * varies from record to record, so a new key has to follow the data and not a common pattern.
 */
#include "config/dto/StoreDto.h"

#include "engine/core/reflection/Describe.h"

DESCRIBE(TimeWarpDto) {
    type.Field("Identifier", &TimeWarpDto::Identifier)
        .Field("Gold", &TimeWarpDto::Gold)
        .Field("Hours", &TimeWarpDto::Hours);
}

DESCRIBE(GoldPackDto) { type.Field("Identifier", &GoldPackDto::Identifier).Field("Gold", &GoldPackDto::Gold); }

DESCRIBE(ResearchPackDto) {
    type.Field("Identifier", &ResearchPackDto::Identifier)
        .Field("Gold", &ResearchPackDto::Gold)
        .Field("ResearchPoints", &ResearchPackDto::ResearchPoints);
}

// These keys belong to the main store and to an event's store alike, so a change here reaches
// both.
DESCRIBE(StoreItemsDto) {
    type.Field("FreeChestBox", &StoreItemsDto::FreeChestBox)
        .Field("FreeChestAdBox", &StoreItemsDto::FreeChestAdBox)
        .Field("FreeChestHours", &StoreItemsDto::FreeChestHours)
        .Field("TimeWarps", &StoreItemsDto::TimeWarps)
        .Field("GoldPacks", &StoreItemsDto::GoldPacks)
        .Field("ResearchPacks", &StoreItemsDto::ResearchPacks);
}

// Snake case and camel case meet in this one record, and boxRarity fills the member named Box.
DESCRIBE(DealDto) {
    type.Field("ad_required", &DealDto::AdRequired)
        .Field("item_type", &DealDto::ItemType)
        .Field("rarity", &DealDto::Rarity)
        .Field("boxRarity", &DealDto::Box);
}

// Base brings in the four keys of DealDto; without it a template would know only its weight.
DESCRIBE(DealTemplateDto) { type.Base<DealDto>().Field("weight", &DealTemplateDto::Weight); }

// A slot is an object around its list, which leaves the templates one level deeper than the slots.
DESCRIBE(DealSlotDto) { type.Field("templates", &DealSlotDto::Templates); }

// One row of amounts for a range of ranks.
DESCRIBE(RankAmountsDto) {
    type.Field("rankRange", &RankAmountsDto::RankRange).Field("dropAmountOptions", &RankAmountsDto::DropAmountOptions);
}

// The key dropAmountOptions stands for a list of rows by rank here, while inside such a row it is
// a list of plain numbers.
DESCRIBE(CardAmountsDto) {
    type.Field("rarity", &CardAmountsDto::Rarity).Field("dropAmountOptions", &CardAmountsDto::DropAmountOptions);
}

DESCRIBE(ResearchAdDropDto) {
    type.Field("rarityMultiplierBase", &ResearchAdDropDto::RarityMultiplierBase)
        .Field("woodChestAmountMultiplier", &ResearchAdDropDto::WoodChestAmountMultiplier)
        .Field("weight", &ResearchAdDropDto::Weight);
}

DESCRIBE(GoldAdDropDto) { type.Field("amount", &GoldAdDropDto::Amount).Field("weight", &GoldAdDropDto::Weight); }

// Here dropAmountOptions is a list of numbers directly under the rarity, with no rows by rank
// between them.
DESCRIBE(CardAdDropDto) {
    type.Field("rarity", &CardAdDropDto::Rarity).Field("dropAmountOptions", &CardAdDropDto::DropAmountOptions);
}

// Research, gold and cards each have their own list of options; the amounts of cards come in a
// separate list of the type that the card draw also uses.
DESCRIBE(AdDropOptionsDto) {
    type.Field("researchAdDropOptions", &AdDropOptionsDto::ResearchAdDropOptions)
        .Field("goldAdDropOptions", &AdDropOptionsDto::GoldAdDropOptions)
        .Field("cardAdDropOptions", &AdDropOptionsDto::CardAdDropOptions)
        .Field("cardAdDropAmountOptions", &AdDropOptionsDto::CardAdDropAmountOptions);
}

// The key is ManagerRarity, although the member is Rarity and the neighbouring records use the key
// rarity.
DESCRIBE(CardDrawWeightsDto) {
    type.Field("ManagerRarity", &CardDrawWeightsDto::Rarity).Field("weights", &CardDrawWeightsDto::Weights);
}

// Each currency has a rate and a weight of its own in the same row.
DESCRIBE(CardCostDto) {
    type.Field("rarity", &CardCostDto::Rarity)
        .Field("researchRatePerCard", &CardCostDto::ResearchRatePerCard)
        .Field("researchWeight", &CardCostDto::ResearchWeight)
        .Field("goldRatePerCard", &CardCostDto::GoldRatePerCard)
        .Field("goldWeight", &CardCostDto::GoldWeight);
}

// Has weights but no rates, unlike the costs of cards.
DESCRIBE(ChestCostDto) {
    type.Field("rarity", &ChestCostDto::Rarity)
        .Field("researchWeight", &ChestCostDto::ResearchWeight)
        .Field("goldWeight", &ChestCostDto::GoldWeight);
}

DESCRIBE(CardDrawOptionsDto) {
    type.Field("cardDrawAmountOptionsWeights", &CardDrawOptionsDto::CardDrawAmountOptionsWeights)
        .Field("cardCostOptions", &CardDrawOptionsDto::CardCostOptions)
        .Field("chestCostOptions", &CardDrawOptionsDto::ChestCostOptions)
        .Field("cardDrawAmountOptions", &CardDrawOptionsDto::CardDrawAmountOptions);
}

// Base puts the shared store keys on the same level as slots, adDrop and cardDraw.
DESCRIBE(ShopDto) {
    type.Base<StoreItemsDto>()
        .Field("slots", &ShopDto::Slots)
        .Field("adDrop", &ShopDto::AdDrop)
        .Field("cardDraw", &ShopDto::CardDraw);
}

// The key is weights, a list, where the main store's template has the single number weight.
DESCRIBE(EventDealTemplateDto) { type.Base<DealDto>().Field("weights", &EventDealTemplateDto::Weights); }

DESCRIBE(EventCardAmountDto) {
    type.Field("rarity_to_multiply", &EventCardAmountDto::RarityToMultiply)
        .Field("amount_multiplier", &EventCardAmountDto::AmountMultiplier)
        .Field("weight", &EventCardAmountDto::Weight);
}

// Only common and rare have a list here, so another rarity would need a new member and a new key.
DESCRIBE(EventCardAmountsDto) {
    type.Field("common", &EventCardAmountsDto::Common).Field("rare", &EventCardAmountsDto::Rare);
}

DESCRIBE(EventCardCostDto) {
    type.Field("currency", &EventCardCostDto::Currency)
        .Field("rate_per_card", &EventCardCostDto::RatePerCard)
        .Field("weight", &EventCardCostDto::Weight);
}

DESCRIBE(EventCardCostsDto) {
    type.Field("common", &EventCardCostsDto::Common).Field("rare", &EventCardCostsDto::Rare);
}

// One shape serves the research, trophy, card and gold draws, so it carries both a fixed amount
// and a multiplier.
DESCRIBE(EventAdDrawDto) {
    type.Field("rarity_to_multiply", &EventAdDrawDto::RarityToMultiply)
        .Field("weight", &EventAdDrawDto::Weight)
        .Field("amount", &EventAdDrawDto::Amount)
        .Field("amount_multiplier", &EventAdDrawDto::AmountMultiplier);
}

DESCRIBE(EventAdDrawsDto) {
    type.Field("research", &EventAdDrawsDto::Research)
        .Field("trophies", &EventAdDrawsDto::Trophies)
        .Field("common", &EventAdDrawsDto::Common)
        .Field("rare", &EventAdDrawsDto::Rare)
        .Field("gold", &EventAdDrawsDto::Gold);
}

// The event's own keys are in snake case, while those that come from StoreItemsDto keep their
// capitals.
DESCRIBE(EventStoreDto) {
    type.Base<StoreItemsDto>()
        .Field("custom_items", &EventStoreDto::CustomItems)
        .Field("card_amount_draw", &EventStoreDto::CardAmountDraw)
        .Field("cost_draw", &EventStoreDto::CostDraw)
        .Field("ad_draw", &EventStoreDto::AdDraw);
}
