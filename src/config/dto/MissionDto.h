#pragma once

#include <string>

#include "config/JsonRewardType.h"
#include "config/ProductionTypeExportEnum.h"
#include "economy/elements/AssemblyElementId.h"
#include "economy/stats/CollectedValueType.h"
#include "rewards/objectives/ObjectiveTypeEnum.h"

// One objective of a rank or of the season pass. Which fields count depends on MissionType.
struct MissionDto {
    REFLECTED_RECORD(MissionDto);

    int SlotId = -1;
    int MissionRank = 0;  // from 1
    int MissionRankOrder = 0;
    ObjectiveTypeEnum MissionType{};
    CollectedValueType CollectionKey{};
    ProductionTypeExportEnum ProductionType{};
    ProductionTypeCategoryExportEnum ProductionCategory{};
    ManagerScope Scope{};
    int FactoryNumber = 0;  // from 1
    AssemblyType ElementType{};
    int LineNumber = 1;  // from 1
    double TargetValue = 0;
    CollectionInitialValueType InitialValueType{};
    JsonRewardType RewardType{};
    double RewardAmount = 1;
    std::string RewardBoxType;
    std::string CustomId;
    bool AutoClaim = false;
    int CustomGroup = 0;
    int Medals = 0;
};
