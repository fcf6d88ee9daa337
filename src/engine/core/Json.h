#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string_view>

// A JSON value whose objects keep their order. A source that looks inside one includes <nlohmann/json.hpp>, which
// takes over a second to compile; a described class needs only JsonMapping.h.
using Json = nlohmann::ordered_json;

// Allows comments. Throws DataError for broken text and for nesting too deep to walk safely.
Json ParseJson(std::string_view text);

// Whether the text opens more arrays and objects inside each other than `most`, found without building anything: a
// few megabytes of brackets from a server would otherwise build a tree of a hundred before it could be refused.
// Brackets inside strings do not count; those in comments do, which only ever errs towards refusing.
bool JsonNestsDeeper(std::string_view text, int most);
inline constexpr int MostJsonDepth = 128;
