/*
 * Turns text into a Json value, with a single pass over the characters that measures the nesting
 * before the parser builds anything. Both refusals, too deep and broken, reach the caller as
 * DataError.
 */
#include "engine/core/Json.h"

#include <nlohmann/json.hpp>

#include "engine/core/reflection/Type.h"

// Parsing does not recurse, but copying, writing and mapping a value do: what they may meet is bounded before parsing.
bool JsonNestsDeeper(std::string_view text, int most) {
    int depth = 0;
    bool inString = false, escaped = false;
    for (const char c : text) {
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > most) return true;
        } else if ((c == ']' || c == '}') && depth > 0) {
            // Stray closing brackets stop at zero, so they cannot offset later opening ones:
            // "]][[" still reaches depth 2.
            --depth;
        }
    }
    return false;
}

Json ParseJson(std::string_view text) {
    if (JsonNestsDeeper(text, MostJsonDepth)) throw DataError("JSON is nested too deeply");
    try {
        return Json::parse(text, nullptr, true, true);
    } catch (const Json::exception& error) {
        // The library puts its own tag in brackets before the reason; only the text after "] " is
        // kept.
        const std::string_view message = error.what();
        throw DataError(std::string(message.substr(message.find("] ") + 2)));
    }
}
