/*
 * Ties the keys of the economy documents to the fields of their records: lines, transport,
 * managers, milestones and boosters. Nothing is computed or checked here, so a number reaches its
 * reader as the document gives it. The records do not all count alike, some from 0 and some from
 * 1, and code that joins them has to convert.
 */
#include "config/dto/EconomyDto.h"

#include "engine/core/reflection/Describe.h"

// Both ids count from 0, so the first line of the first site is 0 and 0. GuaranteedCardDto names
// the same line as 1 and 1.
DESCRIBE(LineDto) {
    type.Field("factory_id", &LineDto::FactoryId)
        .Field("line_id", &LineDto::LineId)
        .Field("cost_initial", &LineDto::CostInitial)
        .Field("value_initial", &LineDto::ValueInitial)
        .Field("time_initial", &LineDto::TimeInitial)
        .Field("cost_coef", &LineDto::CostCoef)
        .Field("value_coef", &LineDto::ValueCoef)
        .Field("generators_milestone_multipliers", &LineDto::GeneratorsMilestoneMultipliers);
}

// The milestone list is optional, so a document without it can be told from one with an empty
// list.
DESCRIBE(TransportCoefficientsDto) {
    type.Field("cost_initial", &TransportCoefficientsDto::CostInitial)
        .Field("cost_coef", &TransportCoefficientsDto::CostCoef)
        .Field("capacity_initial", &TransportCoefficientsDto::CapacityInitial)
        .Field("capacity_coef", &TransportCoefficientsDto::CapacityCoef)
        .Field("loading_initial", &TransportCoefficientsDto::LoadingInitial)
        .Field("loading_coef", &TransportCoefficientsDto::LoadingCoef)
        .Field("movement_initial", &TransportCoefficientsDto::MovementInitial)
        .Field("movement_coef", &TransportCoefficientsDto::MovementCoef)
        .Field("transport_milestone_multipliers", &TransportCoefficientsDto::TransportMilestoneMultipliers);
}

// A site may have a crane, a train or both. The part left out stays without a value, which differs
// from a part whose numbers are all 0.
DESCRIBE(TransportDto) { type.Field("crane", &TransportDto::Crane).Field("train", &TransportDto::Train); }

DESCRIBE(UpgradeScheduleDto) {
    type.Field("capacity", &UpgradeScheduleDto::Capacity)
        .Field("num_carriages", &UpgradeScheduleDto::NumCarriages)
        .Field("loading_speed", &UpgradeScheduleDto::LoadingSpeed)
        .Field("movement_speed", &UpgradeScheduleDto::MovementSpeed);
}

// Without a "rarity" key the field stays None, and the manager keeps his own rarity.
DESCRIBE(ManagerUnlockDto) {
    type.Field("export_id", &ManagerUnlockDto::ExportId)
        .Field("unlock_rank", &ManagerUnlockDto::UnlockRank)
        .Field("rarity", &ManagerUnlockDto::Rarity);
}

// The bonus type is read as plain text, so a misspelt name passes here and shows only where the
// name is looked up.
DESCRIBE(ResearcherBonusDto) {
    type.Field("bonus_type", &ResearcherBonusDto::BonusType).Field("bonus_amount", &ResearcherBonusDto::BonusAmount);
}

DESCRIBE(ResearcherLevelDto) {
    type.Field("level", &ResearcherLevelDto::Level)
        .Field("bonuses", &ResearcherLevelDto::Bonuses)
        .Field("required_research_points", &ResearcherLevelDto::RequiredResearchPoints)
        .Field("required_cards", &ResearcherLevelDto::RequiredCards);
}

DESCRIBE(ResearchersProgressionDto) {
    type.Field("common_entries", &ResearchersProgressionDto::CommonEntries)
        .Field("rare_entries", &ResearchersProgressionDto::RareEntries)
        .Field("epic_entries", &ResearchersProgressionDto::EpicEntries)
        .Field("legendary_entries", &ResearchersProgressionDto::LegendaryEntries);
}

DESCRIBE(GuaranteedCardDto) {
    type.Field("LineIndex", &GuaranteedCardDto::LineIndex).Field("FactoryIndex", &GuaranteedCardDto::FactoryIndex);
}

// The line is a single number from 1, while the ranks are a list by site: with ranks 1, 4 and 9,
// the second site opens this line at rank 4.
DESCRIBE(LineUnlockDto) {
    type.Field("line_number", &LineUnlockDto::LineNumber).Field("unlock_rank", &LineUnlockDto::UnlockRank);
}

// Train and crane rewards share this record with the lines but make no use of LineIdx, so its
// value means nothing there.
DESCRIBE(MilestoneRewardDto) {
    type.Field("FactoryIdx", &MilestoneRewardDto::FactoryIdx)
        .Field("LineIdx", &MilestoneRewardDto::LineIdx)
        .Field("Reward", &MilestoneRewardDto::Reward);
}

DESCRIBE(MilestoneRewardsDto) {
    type.Field("line_rewards", &MilestoneRewardsDto::LineRewards)
        .Field("train_rewards", &MilestoneRewardsDto::TrainRewards)
        .Field("crane_rewards", &MilestoneRewardsDto::CraneRewards);
}

// AddTime is a running total: tiers of 10 and 30 minutes mean 30 after the second, not 40.
DESCRIBE(BoosterTierDto) {
    type.Field("AddTime", &BoosterTierDto::AddTime)
        .Field("DisplayAd", &BoosterTierDto::DisplayAd)
        .Field("Multiplier", &BoosterTierDto::Multiplier);
}

DESCRIBE(LineInAppDto) { type.Field("InAppId", &LineInAppDto::InAppId).Field("Lines", &LineInAppDto::Lines); }

DESCRIBE(BoosterConfigDto) {
    type.Field("LineBoosterData", &BoosterConfigDto::LineBoosterData)
        .Field("GlobalBoosterData", &BoosterConfigDto::GlobalBoosterData)
        .Field("LineInAppsData", &BoosterConfigDto::LineInAppsData);
}
