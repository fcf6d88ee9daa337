/*
 * Turns objectives into records and back, both for a rank's definitions and for the player's
 * progress. A definition is a class name plus JSON, and CreateObjective builds a new object from
 * the pair, while GetObjective keeps one for the record itself. Progress goes separately into
 * ObjectiveSaveData.
 */
#include "rewards/objectives/ObjectiveData.h"

#include "config/dto/MissionDto.h"
#include "engine/core/reflection/Describe.h"
#include "framework/log/BridgeLog.h"
#include "framework/settings/GameSettings.h"
#include "rewards/objectives/Objective.h"
#include "rewards/objectives/ObjectivesCollection.h"
#include "rewards/objectives/ObjectivesConfig.h"

DESCRIBE(ObjectiveData) {
    type.Field("ObjectiveName", &ObjectiveData::ObjectiveName).Field("ObjectiveJson", &ObjectiveData::ObjectiveJson);
}

DESCRIBE(ObjectiveList) { type.Field("Objectives", &ObjectiveList::Objectives); }

DESCRIBE(ObjectiveSaveData) {
    type.Field("InProgress", &ObjectiveSaveData::InProgress)
        .Field("Claimed", &ObjectiveSaveData::Claimed)
        .Field("Completed", &ObjectiveSaveData::Completed)
        .Field("Disabled", &ObjectiveSaveData::Disabled)
        .Field("data", &ObjectiveSaveData::ObjectiveAdditionalData);
}

// The name is read before the pointer is moved from, because ObjectiveName is declared ahead of
// _objective; members are initialized in declaration order. The objective must not be null.
ObjectiveData::ObjectiveData(ObjectivePtr objective)
    : ObjectiveName(objective->TypeName()), _objective(std::move(objective)) {
    Serialize();
}

const ObjectivePtr& ObjectiveData::GetObjective() const {
    // An unknown class leaves the pointer null, so the next call tries, and logs, again.
    if (!_objective && !ObjectiveName.empty()) Deserialize();
    return _objective;
}

ObjectivePtr ObjectiveData::CreateObjective() const {
    ObjectivePtr objective = GameSettings::GetSetting<ObjectivesConfig>()->CreateObjective(ObjectiveName);
    if (!objective)
        BridgeLog::LogError("Objective is missing! " + ObjectiveName);
    else if (!ObjectiveJson.empty())
        objective->ReadDefinition(ObjectiveJson);
    return objective;
}

void ObjectiveData::Serialize() {
    if (const ObjectivePtr& objective = GetObjective()) Serialize(*objective);
}

void ObjectiveData::Serialize(const Objective& objective) { ObjectiveJson = objective.WriteDefinition(); }

void ObjectiveList::LoadRemoteConfig(const std::string& company, const std::vector<MissionDto>& missions) {
    Objectives.clear();
    for (const MissionDto& mission : missions) {
        // Building the record writes the objective's JSON at once, so later changes to the object
        // need a Serialize call to reach it.
        if (ObjectivePtr objective = ObjectivesCollection::ParseMission(company, mission))
            Objectives.emplace_back(std::move(objective));
    }
}

// ToBeClaimed has no flag of its own: a finished, unclaimed objective is saved as Completed true
// with Claimed and Disabled false.
ObjectiveSaveData ObjectiveSaveData::Of(const Objective& objective) {
    return {.Claimed = objective.GetRewardState() == RewardState::AlreadyClaimed,
            .Completed = objective.IsCompleted(),
            .Disabled = objective.GetRewardState() == RewardState::Disabled,
            .ObjectiveAdditionalData = objective.SerializeAdditionalData()};
}
