/*
 * Records for what the stores sell and for how daily deals are drawn. StoreItemsDto is the common
 * base of ShopDto, the main store, and EventStoreDto, the store of an event. ShopDto nests slots,
 * templates and the options for amounts and costs by rarity; EventStoreDto has flatter lists with
 * separate members for common and rare. Everything is held by value, so copying a store copies its
 * whole tree.
 */
#pragma once

#include <string>
#include <vector>

#include "config/dto/ChestsDto.h"
#include "economy/inventory/ItemCategory.h"
#include "economy/managers/ManagerId.h"
#include "rewards/BoxRarity.h"
#include "rewards/ResourceType.h"

struct TimeWarpDto {
    REFLECTED_RECORD(TimeWarpDto);

    std::string Identifier;
    int Gold = 0;
    // A float, so parts of an hour can be given, while FreeChestHours is in whole hours.
    float Hours = 0;
};

struct GoldPackDto {
    REFLECTED_RECORD(GoldPackDto);

    std::string Identifier;
    int Gold = 0;
};

struct ResearchPackDto {
    REFLECTED_RECORD(ResearchPackDto);

    std::string Identifier;
    int Gold = 0;
    int ResearchPoints = 0;
};

// What the main store and an event's store have in common.
struct StoreItemsDto {
    REFLECTED_RECORD(StoreItemsDto);

    int FreeChestBox = 0;
    int FreeChestAdBox = 0;
    int FreeChestHours = 0;
    std::vector<TimeWarpDto> TimeWarps;
    std::vector<GoldPackDto> GoldPacks;
    std::vector<ResearchPackDto> ResearchPacks;
};

// A kind of daily deal.
struct DealDto {
    REFLECTED_RECORD(DealDto);

    bool AdRequired = false;
    // Empty braces set an enum to its zero value, so a deal that states no type, rarity or box
    // still has defined ones.
    CustomItemType ItemType{};
    ManagerRarity Rarity{};
    BoxRarity Box{};
};

// Adds a weight to the deal. Copying it into a plain DealDto drops that weight.
struct DealTemplateDto : DealDto {
    REFLECTED_RECORD(DealTemplateDto);

    int Weight = 0;
};

// Each slot has its own templates, so the same kind of deal can weigh differently from slot to
// slot.
struct DealSlotDto {
    REFLECTED_RECORD(DealSlotDto);

    std::vector<DealTemplateDto> Templates;
};

struct RankAmountsDto {
    REFLECTED_RECORD(RankAmountsDto);

    RangeDto RankRange;
    std::vector<int> DropAmountOptions;
};

// Amounts for one rarity, split further by rank. Both the ad drop and the card draw use it.
struct CardAmountsDto {
    REFLECTED_RECORD(CardAmountsDto);

    ManagerRarity Rarity{};
    std::vector<RankAmountsDto> DropAmountOptions;
};

struct ResearchAdDropDto {
    REFLECTED_RECORD(ResearchAdDropDto);

    BoxRarity RarityMultiplierBase{};
    float WoodChestAmountMultiplier = 0;
    int Weight = 0;
};

struct GoldAdDropDto {
    REFLECTED_RECORD(GoldAdDropDto);

    int Amount = 0;
    int Weight = 0;
};

struct CardAdDropDto {
    REFLECTED_RECORD(CardAdDropDto);

    ManagerRarity Rarity{};
    // The same name holds amounts in RankAmountsDto and rows by rank in CardAmountsDto, so check
    // the type before moving code between them.
    std::vector<int> DropAmountOptions;  // weights
};

// What the deal that costs a video can give.
struct AdDropOptionsDto {
    REFLECTED_RECORD(AdDropOptionsDto);

    std::vector<ResearchAdDropDto> ResearchAdDropOptions;
    std::vector<GoldAdDropDto> GoldAdDropOptions;
    std::vector<CardAdDropDto> CardAdDropOptions;
    std::vector<CardAmountsDto> CardAdDropAmountOptions;
};

struct CardDrawWeightsDto {
    REFLECTED_RECORD(CardDrawWeightsDto);

    ManagerRarity Rarity{};
    std::vector<int> Weights;
};

// Research points and gold stand side by side as two ways to pay, each with its rate per card and
// its weight.
struct CardCostDto {
    REFLECTED_RECORD(CardCostDto);

    ManagerRarity Rarity{};
    int ResearchRatePerCard = 0;
    int ResearchWeight = 0;
    int GoldRatePerCard = 0;
    int GoldWeight = 0;
};

// Keyed by the rarity of a box, not of a manager as in CardCostDto.
struct ChestCostDto {
    REFLECTED_RECORD(ChestCostDto);

    BoxRarity Rarity{};
    int ResearchWeight = 0;
    int GoldWeight = 0;
};

// How many cards a deal offers, and what they cost.
struct CardDrawOptionsDto {
    REFLECTED_RECORD(CardDrawOptionsDto);

    std::vector<CardDrawWeightsDto> CardDrawAmountOptionsWeights;
    std::vector<CardCostDto> CardCostOptions;
    std::vector<ChestCostDto> ChestCostOptions;
    std::vector<CardAmountsDto> CardDrawAmountOptions;
};

struct ShopDto : StoreItemsDto {
    REFLECTED_RECORD(ShopDto);

    std::vector<DealSlotDto> Slots;
    AdDropOptionsDto AdDrop;
    CardDrawOptionsDto CardDraw;
};

// Shares DealDto with the main store's template but has one weight for each slot in place of slots
// that own their templates.
struct EventDealTemplateDto : DealDto {
    REFLECTED_RECORD(EventDealTemplateDto);

    std::vector<int> Weights;  // per slot
};

struct EventCardAmountDto {
    REFLECTED_RECORD(EventCardAmountDto);

    BoxRarity RarityToMultiply{};
    float AmountMultiplier = 0;
    // Weights in the event records are floats, except those per slot, while the main store uses
    // whole numbers.
    float Weight = 0;
};

struct EventCardAmountsDto {
    REFLECTED_RECORD(EventCardAmountsDto);

    std::vector<EventCardAmountDto> Common;
    std::vector<EventCardAmountDto> Rare;
};

// Names its currency, so one currency is one row, where CardCostDto packs two into a row.
struct EventCardCostDto {
    REFLECTED_RECORD(EventCardCostDto);

    ResourceType Currency{};
    float RatePerCard = 0;
    float Weight = 0;
};

struct EventCardCostsDto {
    REFLECTED_RECORD(EventCardCostsDto);

    std::vector<EventCardCostDto> Common;
    std::vector<EventCardCostDto> Rare;
};

struct EventAdDrawDto {
    REFLECTED_RECORD(EventAdDrawDto);

    BoxRarity RarityToMultiply{};
    float Weight = 0;
    float Amount = 0;
    // Starts at 1, which leaves a product unchanged, while Amount and Weight start at 0.
    float AmountMultiplier = 1;
};

struct EventAdDrawsDto {
    REFLECTED_RECORD(EventAdDrawsDto);

    std::vector<EventAdDrawDto> Research;
    std::vector<EventAdDrawDto> Trophies;
    std::vector<EventAdDrawDto> Common;
    std::vector<EventAdDrawDto> Rare;
    std::vector<EventAdDrawDto> Gold;
};

// The draws are single objects and not lists, so they exist, with empty lists inside, even when
// nothing fills them.
struct EventStoreDto : StoreItemsDto {
    REFLECTED_RECORD(EventStoreDto);

    std::vector<EventDealTemplateDto> CustomItems;
    EventCardAmountsDto CardAmountDraw;
    EventCardCostsDto CostDraw;
    EventAdDrawsDto AdDraw;
};
