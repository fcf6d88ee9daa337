/*
 * Decides for each statistic which number type it has, whether it is split by internal key, and
 * whether its changes carry an element's id.
 */
#include "economy/stats/CollectedValueType.h"

DescriptionAttribute DescriptionAttribute::Of(CollectedValueType key) {
    using enum CollectedValueType;
    switch (key) {
        case Null: return {};
        case TrainTransported:
        case CraneTransported:
        case SpendSoftCurrency:
        case EarnSoftCurrency:
        case CollectCashFromDrones: return {ValueType::BigValue};
        case EarnSoftCurrencyFromId:
        // The dictionary kind stays None here, so there is one count for all ids.
        case SellVehiclesForSoftCurrency: return {.Description = ValueType::BigValue, .AdditionalDataSet = true};
        case UpgradeAssemblyId:
        case EarnResearchPointsFromId: return {.Description = ValueType::Integer, .AdditionalDataSet = true};
        case UpgradeAssemblyType: return {ValueType::Integer, InternalDictionaryTypeEnum::AssemblyType};
        case ProduceVehicles: return {ValueType::Integer, InternalDictionaryTypeEnum::ProductionType};
        // Compares by number, from 4 to 34: CollectDrones (16) is an Integer, while an unlisted 99
        // gets None.
        default:
            // The balance document may hold any number.
            return {key >= SpendResearchPoints && key <= CollectFreeGifts ? ValueType::Integer : ValueType::None};
    }
}
