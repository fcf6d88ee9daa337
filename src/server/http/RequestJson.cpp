/*
 * Measures a text's nesting before the parser sees it; a text that fails either step comes back as
 * a discarded value, not as an exception.
 */
#include "server/http/RequestJson.h"

#include <algorithm>
#include <climits>

#include "engine/core/Json.h"

namespace RequestJson {

bool NestsDeeper(std::string_view text, std::size_t most) {
    // Capped first, as a larger `most` would not fit the int.
    return JsonNestsDeeper(text, static_cast<int>(std::min<std::size_t>(most, INT_MAX)));
}

nlohmann::json Parse(std::string_view text) {
    if (NestsDeeper(text, MaxDepth)) return nlohmann::json(nlohmann::json::value_t::discarded);
    return nlohmann::json::parse(text, nullptr, false);
}

}  // namespace RequestJson
