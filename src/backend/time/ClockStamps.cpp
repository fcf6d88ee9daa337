#include "backend/time/ClockStamps.h"

#include <nlohmann/json.hpp>

#include "backend/time/TimeSystem.h"
#include "engine/core/Json.h"
#include "engine/core/reflection/Enum.h"
#include "engine/core/reflection/JsonMapping.h"
#include "events/SerializableDateTime.h"
#include "framework/systems/Systems.h"
#include "save/SaveSystem.h"

namespace {

// The stamp is moved only while the save still holds the text written for it: one that a claim, a reset or the
// cloud's save wrote since is no stamp of the device's clock.
void MoveWhileUnchanged(PrefsKeysEnum key, std::string written, std::function<void(TimeSpan)> move) {
    Systems::Get<TimeSystem>()->MoveWithTheClock(
        "save:" + Enum::Name(key), [key, written = std::move(written), move = std::move(move)](TimeSpan moved) {
            if (Systems::Get<SaveSystem>()->GetString(key) == written) move(moved);
        });
}

}  // namespace

namespace ClockStamps {

std::optional<DateTime> Load(PrefsKeysEnum key) {
    const std::string text = Systems::Get<SaveSystem>()->GetString(key);
    if (text.empty()) return std::nullopt;
    const Json json = ParseJson(text);
    // Reading lays the text over the defaults, so a stamp missing any of its numbers would read as a day of the year
    // 2000 and pay out a whole stack at once. The game always writes all six.
    if (!json.is_object()) throw DataError("expected a stamp, found " + std::string(json.type_name()));
    for (const Field& field : SerializableDateTime::StaticType().Fields())
        if (!json.contains(field.name)) throw DataError("the stamp lacks its " + field.name);
    SerializableDateTime stamp;
    ReadJson(SerializableDateTime::StaticType(), &stamp, json, JsonOptions::Stored());
    return stamp.AsDateTime();
}

void Save(PrefsKeysEnum key, PrefsTypeEnum type, DateTime stamp) {
    std::string written = Systems::Get<SaveSystem>()->Save(key, type, SerializableDateTime(stamp));
    MoveWhileUnchanged(key, std::move(written), [key, type, stamp](TimeSpan moved) {
        Systems::Get<SaveSystem>()->Save(key, type, SerializableDateTime(stamp + moved));
    });
}

void SaveText(PrefsKeysEnum key, PrefsTypeEnum type, DateTime stamp) {
    std::string written = stamp.ToIsoString();
    Systems::Get<SaveSystem>()->SaveString(key, type, written);
    MoveWhileUnchanged(key, std::move(written), [key, type, stamp](TimeSpan moved) {
        Systems::Get<SaveSystem>()->SaveString(key, type, (stamp + moved).ToIsoString());
    });
}

}  // namespace ClockStamps
