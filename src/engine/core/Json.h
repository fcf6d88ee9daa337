#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string_view>

// A JSON value whose objects keep their order. A source that looks inside one includes <nlohmann/json.hpp>, which
// takes over a second to compile; a described class needs only JsonMapping.h.
using Json = nlohmann::ordered_json;

// Allows comments. Throws DataError for broken text and for nesting too deep to walk safely.
Json ParseJson(std::string_view text);
