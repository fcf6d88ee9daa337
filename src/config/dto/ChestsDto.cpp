/*
 * Ties the keys of the chest documents to the fields of the chest records, for the main company
 * and for events. Most records are plain pairs of key and field, and the larger ones are built
 * from the smaller. Only RangeDto does work of its own, turning a length into an end once the
 * object is read.
 */
#include "config/dto/ChestsDto.h"

#include <utility>

#include "engine/core/reflection/Describe.h"

DESCRIBE(RangeDto) {
    type.Field("startValue", &RangeDto::StartValue)
        .Field("endValue", &RangeDto::EndValue)
        .Shorthand<int>("length", [](RangeDto& range, int length) { range._length = length; })
        .AfterLoad(&RangeDto::ApplyLength);
}

// A start of 10 with a length of 5 gives an end of 15. If the document holds both "endValue" and
// "length", the length wins.
void RangeDto::ApplyLength() {
    if (!_length) return;
    // The sum is made in 64 bits, so the addition itself cannot overflow an int. The exchange
    // empties _length, so a second call leaves the end as it is.
    EndValue = static_cast<int>(std::int64_t{StartValue} + *std::exchange(_length, std::nullopt));
}

DESCRIBE(ChestMultiplierDto) {
    type.Field("research_points", &ChestMultiplierDto::ResearchPoints).Field("cards", &ChestMultiplierDto::Cards);
}

// These keys begin with a capital, unlike those of the neighbouring records; the strings have to
// follow the document's spelling.
DESCRIBE(ChestBaseDropDto) {
    type.Field("Science", &ChestBaseDropDto::Science)
        .Field("Cards", &ChestBaseDropDto::Cards)
        .Field("Rares", &ChestBaseDropDto::Rares)
        .Field("Epics", &ChestBaseDropDto::Epics)
        .Field("Legendaries", &ChestBaseDropDto::Legendaries)
        .Field("Trophies", &ChestBaseDropDto::Trophies);
}

DESCRIBE(CardSlotsDto) {
    type.Field("common", &CardSlotsDto::Common)
        .Field("rare", &CardSlotsDto::Rare)
        .Field("epic", &CardSlotsDto::Epic)
        .Field("legendary", &CardSlotsDto::Legendary)
        .Field("total", &CardSlotsDto::Total);
}

DESCRIBE(ChestPriceDto) {
    type.Field("rankRange", &ChestPriceDto::RankRange)
        .Field("researchPrice", &ChestPriceDto::ResearchPrice)
        .Field("goldPrice", &ChestPriceDto::GoldPrice);
}

DESCRIBE(ChestPricesDto) {
    type.Field("boxRarity", &ChestPricesDto::Rarity).Field("currencyPrices", &ChestPricesDto::CurrencyPrices);
}

DESCRIBE(ChestsDto) {
    type.Field("multipliers", &ChestsDto::Multipliers)
        .Field("base_drops", &ChestsDto::BaseDrops)
        .Field("min_max_card_slots", &ChestsDto::MinMaxCardSlots)
        .Field("chestsPrices", &ChestsDto::ChestsPrices);
}

DESCRIBE(EventChestDto) {
    type.Field("research_points", &EventChestDto::ResearchPoints)
        .Field("trophies", &EventChestDto::Trophies)
        .Field("gold_price", &EventChestDto::GoldPrice)
        .Field("research_price", &EventChestDto::ResearchPrice)
        .Field("total_cards", &EventChestDto::TotalCards)
        .Field("rare_cards", &EventChestDto::RareCards);
}

DESCRIBE(EventChestsDto) {
    type.Field("min_max_card_slots", &EventChestsDto::MinMaxCardSlots)
        .Field("chest_wood", &EventChestsDto::ChestWood)
        .Field("chest_stone", &EventChestsDto::ChestStone)
        .Field("chest_silver", &EventChestsDto::ChestSilver)
        .Field("chest_gold", &EventChestsDto::ChestGold);
}
