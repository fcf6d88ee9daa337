#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "framework/settings/ASetting.h"

class Reward;

// The reward classes that stored data may name, one blank object of each.
class RewardTemplates : public ASetting {
    REFLECTED(RewardTemplates);

    // Without the empty entries.
    std::vector<std::shared_ptr<Reward>> Rewards() const;
    // A fresh default object of that class; null when it has no template.
    std::shared_ptr<Reward> Create(std::string_view typeName) const;

    std::vector<std::shared_ptr<Reward>> RewardsTemplates;
};
