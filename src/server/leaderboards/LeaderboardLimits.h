#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>

// What one call on the boards may ask for.
namespace LeaderboardLimits {
inline constexpr std::size_t MaxStatisticName = 128;
inline constexpr std::size_t MaxCharacterName = 64;
inline constexpr std::size_t MaxUpdates = 25;
inline constexpr std::int64_t MaxRows = 100;
inline constexpr std::int64_t MaxStart = 1'000'000;
inline constexpr std::int64_t Int32Min = std::numeric_limits<std::int32_t>::min();
inline constexpr std::int64_t Int32Max = std::numeric_limits<std::int32_t>::max();
}  // namespace LeaderboardLimits
