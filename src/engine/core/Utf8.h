#pragma once

#include <string_view>

namespace Strings {

// False for bytes that are not well-formed UTF-8, which JSON cannot carry.
bool IsUtf8(std::string_view text);

}  // namespace Strings
