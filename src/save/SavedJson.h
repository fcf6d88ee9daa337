#pragma once

#include <string>
#include <string_view>

#include "engine/core/reflection/JsonMapping.h"

// Described values in the form in which the save keeps them; see JsonOptions::Stored.
namespace SavedJson {

template <class T>
std::string Write(const T& value) {
    return ToJsonText(value, JsonOptions::Stored());
}

// False, and nothing changes, for an empty text. Throws DataError for one that does not fit.
template <class T>
bool ReadIfAny(std::string_view text, T& value) {
    if (!text.empty()) FromJsonText(text, value, JsonOptions::Stored());
    return !text.empty();
}

}  // namespace SavedJson
