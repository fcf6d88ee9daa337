#pragma once

#include <string>
#include <string_view>

// JSON at the level of its characters.
namespace Helvanta::JsonUtility {

// Besides what JSON demands, invisible and direction-changing characters are escaped too.
std::string Escape(std::string_view text);
// Adds the quotation marks, and nothing else.
std::string Enquote(std::string_view text);
bool IsValidJsonNumber(std::string_view text);
// Spreads compact JSON over lines, indented with tabs.
std::string PrettyPrintJson(std::string_view json);

}  // namespace Helvanta::JsonUtility
