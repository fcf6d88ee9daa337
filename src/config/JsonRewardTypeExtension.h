#pragma once

#include <memory>
#include <string>

#include "config/JsonRewardType.h"

class Reward;

namespace JsonRewardTypeExtension {

// The reward that a row of the balance describes. Null for None, and with an error logged for a row that makes no
// sense.
std::shared_ptr<Reward> CreateRewardInstance(JsonRewardType rewardType, double amount, const std::string& companyName,
                                             const std::string& boxTypeId, const std::string& cardTypeId = {},
                                             const std::string& managerExportId = {});

}  // namespace JsonRewardTypeExtension
