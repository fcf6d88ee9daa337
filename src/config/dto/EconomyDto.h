#pragma once

#include <optional>
#include <string>
#include <vector>

#include "economy/managers/ManagerId.h"
#include "engine/core/Object.h"

// Prices and output of one line.
struct LineDto {
    REFLECTED_RECORD(LineDto);

    int FactoryId = 0;  // from 0
    int LineId = 0;     // from 0
    double CostInitial = 0;
    double ValueInitial = 0;
    double TimeInitial = 0;
    double CostCoef = 0;
    double ValueCoef = 0;
    std::vector<double> GeneratorsMilestoneMultipliers;  // one per line milestone
};

// Prices and abilities of a site's train or cranes. Movement grows linearly, the rest geometrically.
struct TransportCoefficientsDto {
    REFLECTED_RECORD(TransportCoefficientsDto);

    double CostInitial = 0;
    double CostCoef = 0;
    double CapacityInitial = 0;
    double CapacityCoef = 0;
    double LoadingInitial = 0;
    double LoadingCoef = 0;
    double MovementInitial = 0;
    double MovementCoef = 0;
    std::optional<std::vector<double>> TransportMilestoneMultipliers;  // one per transport milestone
};

struct TransportDto {
    REFLECTED_RECORD(TransportDto);

    std::optional<TransportCoefficientsDto> Crane;
    std::optional<TransportCoefficientsDto> Train;
};

// What the upgrade to one level raises: 1 for yes.
struct UpgradeScheduleDto {
    REFLECTED_RECORD(UpgradeScheduleDto);

    int Capacity = 0;
    int NumCarriages = 0;
    int LoadingSpeed = 0;
    int MovementSpeed = 0;
};

struct ManagerUnlockDto {
    REFLECTED_RECORD(ManagerUnlockDto);

    std::string ExportId;
    int UnlockRank = 0;
    ManagerRarity Rarity = ManagerRarity::None;  // None keeps the manager's own
};

struct ResearcherBonusDto {
    REFLECTED_RECORD(ResearcherBonusDto);

    std::string BonusType;  // the name of a ManagerBonusType
    float BonusAmount = 0;
};

struct ResearcherLevelDto {
    REFLECTED_RECORD(ResearcherLevelDto);

    int Level = 0;
    std::vector<ResearcherBonusDto> Bonuses;
    int RequiredResearchPoints = 0;
    int RequiredCards = 0;
};

// The managers' level tables.
struct ResearchersProgressionDto {
    REFLECTED_RECORD(ResearchersProgressionDto);

    std::optional<std::vector<ResearcherLevelDto>> CommonEntries;
    std::optional<std::vector<ResearcherLevelDto>> RareEntries;
    std::optional<std::vector<ResearcherLevelDto>> EpicEntries;
    std::optional<std::vector<ResearcherLevelDto>> LegendaryEntries;
};

// Names the production manager of a line.
struct GuaranteedCardDto {
    REFLECTED_RECORD(GuaranteedCardDto);

    int LineIndex = 0;     // from 1
    int FactoryIndex = 0;  // from 1
};

struct LineUnlockDto {
    REFLECTED_RECORD(LineUnlockDto);

    int LineNumber = 0;           // from 1
    std::vector<int> UnlockRank;  // per site
};

// Research points for each milestone of one element. Only lines use LineIdx.
struct MilestoneRewardDto {
    REFLECTED_RECORD(MilestoneRewardDto);

    int FactoryIdx = 0;  // from 0
    int LineIdx = 0;     // from 0
    int Reward = 0;
};

struct MilestoneRewardsDto {
    REFLECTED_RECORD(MilestoneRewardsDto);

    std::optional<std::vector<MilestoneRewardDto>> LineRewards;
    std::optional<std::vector<MilestoneRewardDto>> TrainRewards;
    std::optional<std::vector<MilestoneRewardDto>> CraneRewards;
};

struct BoosterTierDto {
    REFLECTED_RECORD(BoosterTierDto);

    int AddTime = 0;  // minutes, cumulative
    int DisplayAd = 0;
    int Multiplier = 0;
};

struct LineInAppDto {
    REFLECTED_RECORD(LineInAppDto);

    std::string InAppId;
    std::vector<std::string> Lines;
};

struct BoosterConfigDto {
    REFLECTED_RECORD(BoosterConfigDto);

    std::optional<std::vector<BoosterTierDto>> LineBoosterData;
    std::optional<std::vector<BoosterTierDto>> GlobalBoosterData;
    std::optional<std::vector<LineInAppDto>> LineInAppsData;
};
