#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"

class Objective;
struct MissionDto;

// An objective kept as its class name and its JSON, from which any number of fresh ones can be made.
class ObjectiveData {
    REFLECTED_RECORD(ObjectiveData);

    ObjectiveData() = default;
    explicit ObjectiveData(std::shared_ptr<Objective> objective);

    // The record's own object, made on first use; and a new one. Both are null for an unknown class, which is logged.
    const std::shared_ptr<Objective>& GetObjective() const;
    std::shared_ptr<Objective> CreateObjective() const;
    void Deserialize() const { _objective = CreateObjective(); }
    void Serialize();
    void Serialize(const Objective& objective);

    std::string ObjectiveName;
    std::string ObjectiveJson;

private:
    mutable std::shared_ptr<Objective> _objective;
};

struct ObjectiveList {
    REFLECTED_RECORD(ObjectiveList);

    // Replaces the records. Missions that yield no objective are left out; the rest are not validated.
    void LoadRemoteConfig(const std::string& company, const std::vector<MissionDto>& missions);

    std::vector<ObjectiveData> Objectives;
};

// What the save keeps of one objective.
struct ObjectiveSaveData {
    REFLECTED_RECORD(ObjectiveSaveData);

    static ObjectiveSaveData Of(const Objective& objective);

    // On show; only the season pass records that.
    bool InProgress = false;
    bool Claimed = false;
    bool Completed = false;
    bool Disabled = false;
    std::string ObjectiveAdditionalData;
};
