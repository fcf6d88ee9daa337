/*
 * Binds each data key of a mission to the member of MissionDto that receives it.
 */
#include "config/dto/MissionDto.h"

#include "engine/core/reflection/Describe.h"

DESCRIBE(MissionDto) {
    // The string is the key in the data and the pointer is its member. A member can be renamed
    // freely, but a changed string no longer matches existing data. Two keys differ from their
    // members by more than spelling style: manager_scope fills Scope and assembly_type fills
    // ElementType.
    type.Field("slot_id", &MissionDto::SlotId)
        .Field("mission_rank", &MissionDto::MissionRank)
        .Field("mission_rank_order", &MissionDto::MissionRankOrder)
        .Field("mission_type", &MissionDto::MissionType)
        .Field("collection_key", &MissionDto::CollectionKey)
        .Field("production_type", &MissionDto::ProductionType)
        .Field("production_category", &MissionDto::ProductionCategory)
        .Field("manager_scope", &MissionDto::Scope)
        .Field("factory_number", &MissionDto::FactoryNumber)
        .Field("assembly_type", &MissionDto::ElementType)
        .Field("line_number", &MissionDto::LineNumber)
        .Field("target_value", &MissionDto::TargetValue)
        .Field("initial_value_type", &MissionDto::InitialValueType)
        .Field("reward_type", &MissionDto::RewardType)
        .Field("reward_amount", &MissionDto::RewardAmount)
        .Field("reward_box_type", &MissionDto::RewardBoxType)
        .Field("custom_id", &MissionDto::CustomId)
        .Field("auto_claim", &MissionDto::AutoClaim)
        .Field("custom_group", &MissionDto::CustomGroup)
        .Field("medals", &MissionDto::Medals);
}
