#pragma once

#include <memory>

#include "engine/core/Json.h"

class Reward;

// Stores a reward of any class as {"type": its class name, "reward": its members}.
namespace CollectibleRewardConverter {

// No reward is a JSON null.
void WriteJson(const Reward* reward, Json& json);
// Null for a JSON null, and with an error logged for a class that has no template.
std::shared_ptr<Reward> ReadJson(const Json& json);

}  // namespace CollectibleRewardConverter
