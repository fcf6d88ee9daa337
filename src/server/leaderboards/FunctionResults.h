#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/codec/Base64.h"
#include "engine/core/codec/Compression.h"

// The boards' cloud functions answer packed: the JSON text of their rows, gzipped, in Base64.
inline nlohmann::json PackedRows(const nlohmann::json& rows) { return Base64::Encode(Compression::Gzip(rows.dump())); }

// Refusals that the boards' calls share.
namespace BoardRefusals {
inline constexpr int NotOwn = 1403;
inline constexpr int CharacterNotFound = 1405;
}  // namespace BoardRefusals
