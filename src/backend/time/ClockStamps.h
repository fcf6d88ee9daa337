#pragma once

#include <optional>

#include "engine/core/DateTime.h"
#include "save/PrefsKeysEnum.h"

// Stamps of the game's time that the save keeps for a timer: when a period began, when a roll was drawn. Saved
// through here, one that a launch on the device's clock wrote moves with the game's time once the service's is taken
// (TimeSystem::MoveWithTheClock), so that the timer runs on as it would have, neither done at once nor days late.
namespace ClockStamps {

// As the six numbers of a SerializableDateTime, to the second.
void Save(PrefsKeysEnum key, PrefsTypeEnum type, DateTime stamp);
// The stamp that Save wrote; nothing when none is stored. Throws DataError for text that is not a whole stamp, and
// std::out_of_range for numbers that make no date.
std::optional<DateTime> Load(PrefsKeysEnum key);
// As ISO text.
void SaveText(PrefsKeysEnum key, PrefsTypeEnum type, DateTime stamp);

}  // namespace ClockStamps
