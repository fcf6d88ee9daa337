/*
 * Writes a reward as its class name plus its members and builds it again from them. Reading asks
 * the RewardTemplates setting for an object of the named class, then fills it from the JSON.
 */
#include "events/CollectibleRewardConverter.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/reflection/JsonMapping.h"
#include "framework/settings/GameSettings.h"
#include "rewards/Reward.h"
#include "rewards/RewardTemplates.h"

void CollectibleRewardConverter::WriteJson(const Reward* reward, Json& json) {
    // Drops whatever the value held; a null then turns into an object at the first key.
    json = nullptr;
    if (!reward) return;
    // Must come first when iterating, since ReadJson takes the first member as the class name.
    json["type"] = reward->TypeName();
    ToJson(*reward, json["reward"], JsonOptions::Stored());
}

std::shared_ptr<Reward> CollectibleRewardConverter::ReadJson(const Json& json) {
    if (json.is_null()) return nullptr;
    // The two members go by their place, whatever they are called.
    if (!json.is_object() || json.size() < 2 || !json.begin()->is_string())
        throw DataError("a stored reward is its class name followed by its members");
    const auto typeName = json.begin()->get<std::string>();
    const Json& members = *std::next(json.begin());

    const auto reward = GameSettings::GetSetting<RewardTemplates>()->Create(typeName);
    if (!reward) EngineLog::Error("Reward template  is missing! " + typeName);
    // Null members also give no reward, but without an error logged for a known class.
    if (!reward || members.is_null()) return nullptr;
    FromJson(members, *reward, JsonOptions::Stored());
    return reward;
}
