/*
 * Keeps a reward as a class name and a JSON text, and builds the object from them when it is first
 * asked for. Loading only stores the two strings and notes that each was present; GetReward then
 * takes a blank object from RewardTemplates and reads the text into it. Serialize goes the other
 * way and rewrites the text alone.
 */
#include "rewards/RewardData.h"

#include "engine/core/Log.h"
#include "framework/settings/GameSettings.h"
#include "rewards/Reward.h"
#include "rewards/RewardTemplates.h"
#include "save/SavedJson.h"

DESCRIBE(RewardData) {
    type.Property("type", &RewardData::RewardTypeName,
                  [](RewardData& data, std::string name) {
                      data.RewardTypeName = std::move(name);
                      // An object of the former class must not outlive the name; the next
                      // GetReward builds one of the new class.
                      data._reward.reset();
                      data._hasType = true;
                  })
        .Saved()
        .Property("json", &RewardData::RewardJson,
                  [](RewardData& data, std::string json) {
                      data.RewardJson = std::move(json);
                      data._hasJson = true;
                  })
        .Saved()
        .Shorthand<std::shared_ptr<Reward>>(
            "reward", [](RewardData& data, std::shared_ptr<Reward> reward) { data = RewardData(std::move(reward)); })
        .AfterLoad(&RewardData::RequireBothMembers);
}

// Both flags are set so that a record written in the "reward" shorthand also passes
// RequireBothMembers. A null reward leaves the name and the text empty.
RewardData::RewardData(std::shared_ptr<Reward> reward) : _reward(std::move(reward)), _hasType(true), _hasJson(true) {
    RewardTypeName = RewardType();
    Serialize();
}

void RewardData::RequireBothMembers() {
    if (!_hasType || !_hasJson) throw DataError("a stored reward needs both \"type\" and \"json\"");
}

const std::shared_ptr<Reward>& RewardData::GetReward() const {
    // A failed lookup leaves the object null, so a name without a template is tried and logged
    // again at the next call.
    if (!_reward && !RewardTypeName.empty()) Deserialize();
    return _reward;
}

std::string RewardData::RewardType() const { return GetReward() ? _reward->TypeName() : std::string(); }

std::vector<std::string> RewardData::RewardTypes() {
    std::vector<std::string> names;
    for (const auto& reward : GameSettings::GetSetting<RewardTemplates>()->Rewards())
        names.push_back(reward->TypeName());
    return names;
}

void RewardData::Serialize() {
    // Without an object the text is left alone, so the stored data of an unknown class is kept.
    if (GetReward()) Serialize(*_reward);
}

void RewardData::Serialize(const Reward& reward) { RewardJson = SavedJson::Write(reward); }

void RewardData::Deserialize() const {
    auto reward = GameSettings::GetSetting<RewardTemplates>()->Create(RewardTypeName);
    if (!reward) return EngineLog::Error("Reward template is missing! " + RewardTypeName);
    SavedJson::ReadIfAny(RewardJson, *reward);
    // Set last: if reading the text throws, the previous object stays in place.
    _reward = std::move(reward);
}
