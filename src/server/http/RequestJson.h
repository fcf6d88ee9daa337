#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>
#include <string_view>

// JSON that comes from outside the service. A value nested deeper than any of the game's calls would be copied and
// written out one level of the stack at a time, and a body of a megabyte of brackets would run the thread's stack
// out, ending the whole service: such a text is taken for no JSON at all, before it is parsed.
namespace RequestJson {

// Far deeper than a save or a call of the game nests.
inline constexpr std::size_t MaxDepth = 64;

// Whether arrays and objects nest more than `most` levels deep anywhere in the text; brackets inside strings do not
// count. The text need not be JSON.
bool NestsDeeper(std::string_view text, std::size_t most);

// The value, or a discarded one for a text that is no JSON or nests deeper than MaxDepth.
nlohmann::json Parse(std::string_view text);

}  // namespace RequestJson
