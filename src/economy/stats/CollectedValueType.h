#pragma once

#include "engine/core/reflection/Enum.h"

// What the statistics count. The numbers are stored, and used by the balance document.
enum class CollectedValueType {
    Null = 0,
    TrainTransported = 2,
    CraneTransported = 3,
    SpendResearchPoints = 4,
    EarnResearchPoints = 5,
    SpendSoftCurrency = 6,
    EarnSoftCurrency = 7,
    BuildProductionLines = 8,
    UpgradeManagers = 9,
    GetManagerCards = 10,
    UpgradeAssemblyType = 11,
    ProduceVehicles = 12,
    UpgradeAssemblyId = 13,
    EarnResearchPointsFromId = 14,
    EarnSoftCurrencyFromId = 15,
    CollectDrones = 16,
    CollectFreeChest = 17,
    SellVehiclesForSoftCurrency = 18,
    CollectCashFromDrones = 19,
    CollectResearchFromDrones = 20,
    CollectManagerCardsFromDrones = 21,
    CollectChests = 22,
    CollectNumDronesWithCash = 23,
    CollectNumDronesWithResearch = 24,
    CollectNumDronesWithCards = 25,
    CollectCardsFromDailyDeals = 26,
    CollectObjectivesMain = 27,
    CollectObjectivesEvent = 28,
    CollectCommonCards = 29,
    CollectEpicCards = 30,
    CollectRareCards = 31,
    CollectLegendaryCards = 32,
    UseTimeWarp = 33,
    CollectFreeGifts = 34,
};
DESCRIBE_ENUM(CollectedValueType, Null, TrainTransported, CraneTransported, SpendResearchPoints, EarnResearchPoints,
              SpendSoftCurrency, EarnSoftCurrency, BuildProductionLines, UpgradeManagers, GetManagerCards,
              UpgradeAssemblyType, ProduceVehicles, UpgradeAssemblyId, EarnResearchPointsFromId, EarnSoftCurrencyFromId,
              CollectDrones, CollectFreeChest, SellVehiclesForSoftCurrency, CollectCashFromDrones,
              CollectResearchFromDrones, CollectManagerCardsFromDrones, CollectChests, CollectNumDronesWithCash,
              CollectNumDronesWithResearch, CollectNumDronesWithCards, CollectCardsFromDailyDeals,
              CollectObjectivesMain, CollectObjectivesEvent, CollectCommonCards, CollectEpicCards, CollectRareCards,
              CollectLegendaryCards, UseTimeWarp, CollectFreeGifts);

// Since the last rank-up, over the company's life, and over all companies.
enum class CollectedContainerType { Prestige = 0, Total = 1, AllCompanies = 2 };
DESCRIBE_ENUM(CollectedContainerType, Prestige, Total, AllCompanies);

enum class InternalDictionaryTypeEnum { None = 0, AssemblyType = 1, ProductionType = 2, ProductionCategoryType = 3 };

// How one statistic is counted.
struct DescriptionAttribute {
    enum class ValueType { None, Integer, BigValue, Float };

    static DescriptionAttribute Of(CollectedValueType key);
    // Whether it keeps one count per internal key. All other statistics ignore the key they are given.
    bool InternalDictionary() const { return InternalDictionaryKeyType != InternalDictionaryTypeEnum::None; }

    ValueType Description = ValueType::None;
    InternalDictionaryTypeEnum InternalDictionaryKeyType = InternalDictionaryTypeEnum::None;
    // Changes are reported with the text of an element's id as their internal key.
    bool AdditionalDataSet = false;
};
