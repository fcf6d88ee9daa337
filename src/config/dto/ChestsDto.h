#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Object.h"

// A span of ranks. The document may give "length" in place of the end.
struct RangeDto {
    REFLECTED_RECORD(RangeDto);

    int StartValue = 0;
    int EndValue = 0;

private:
    // "length" counts from the start, which may come after it in the object: it is applied once all is read.
    void ApplyLength();
    std::optional<int> _length;
};

// What a chest's base drop is multiplied by at one rank.
struct ChestMultiplierDto {
    REFLECTED_RECORD(ChestMultiplierDto);

    float ResearchPoints = 0;
    float Cards = 0;
};

// The rarer cards are weights against 1 for a common card.
struct ChestBaseDropDto {
    REFLECTED_RECORD(ChestBaseDropDto);

    int Science = 0;
    float Cards = 0;
    float Rares = 0;
    float Epics = 0;
    float Legendaries = 0;
    // At the first rank; they grow with the research. An event's chests hold them, the main company's none.
    int Trophies = 0;
};

// Each list is a minimum and a maximum. Event chests have no epic or legendary slots.
struct CardSlotsDto {
    REFLECTED_RECORD(CardSlotsDto);

    std::vector<int> Common;
    std::vector<int> Rare;
    std::vector<int> Epic;
    std::vector<int> Legendary;
    std::vector<int> Total;
};

struct ChestPriceDto {
    REFLECTED_RECORD(ChestPriceDto);

    RangeDto RankRange;
    int ResearchPrice = 0;
    int GoldPrice = 0;
};

struct ChestPricesDto {
    REFLECTED_RECORD(ChestPricesDto);

    std::string Rarity;  // the name of a BoxRarity
    std::vector<ChestPriceDto> CurrencyPrices;
};

// The main company's chests. The maps are keyed by the names of BoxRarity, except that Wood is "Wooden".
struct ChestsDto {
    REFLECTED_RECORD(ChestsDto);

    std::map<std::string, std::vector<ChestMultiplierDto>> Multipliers;  // per rank
    std::map<std::string, ChestBaseDropDto> BaseDrops;
    std::map<std::string, CardSlotsDto> MinMaxCardSlots;
    std::vector<ChestPricesDto> ChestsPrices;
};

// Every list is per rank.
struct EventChestDto {
    REFLECTED_RECORD(EventChestDto);

    std::vector<int> ResearchPoints;
    std::vector<int> Trophies;
    std::vector<int> GoldPrice;
    std::vector<int> ResearchPrice;
    std::vector<int> TotalCards;
    std::vector<float> RareCards;
};

struct EventChestsDto {
    REFLECTED_RECORD(EventChestsDto);

    std::map<std::string, CardSlotsDto> MinMaxCardSlots;  // "Wooden", "Stone", "Silver", "Gold"
    EventChestDto ChestWood;
    EventChestDto ChestStone;
    EventChestDto ChestSilver;
    EventChestDto ChestGold;
};
