#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"

class Reward;

// A reward kept as data: its class name and its JSON text. The object is built on first use.
// Content may write {"reward": {"$type": "ResearchReward", "num": 50}} in place of "type" and "json".
class RewardData {
    REFLECTED_RECORD(RewardData);

    RewardData() = default;
    // Wraps a reward, with its name and text written.
    explicit RewardData(std::shared_ptr<Reward> reward);

    // Null when the type is empty or has no template. Throws DataError for text that cannot be read.
    const std::shared_ptr<Reward>& GetReward() const;
    // Leaves the name and the text as they are.
    void SetReward(std::shared_ptr<Reward> reward) { _reward = std::move(reward); }
    bool IsRewardNull() const { return !GetReward(); }
    // The class of the object; empty when there is none.
    std::string RewardType() const;
    // The names that may stand in "type".
    static std::vector<std::string> RewardTypes();

    // Whoever changes the object calls one of these: the text never follows by itself.
    void Serialize();
    void SerializeCurrentReward() { Serialize(); }
    void Serialize(const Reward& reward);
    // Builds the object anew from the text.
    void Deserialize() const;

    std::string RewardTypeName;
    std::string RewardJson;

private:
    void RequireBothMembers();

    mutable std::shared_ptr<Reward> _reward;
    bool _hasType = false;
    bool _hasJson = false;
};
