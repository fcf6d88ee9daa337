#pragma once

#include <string>
#include <string_view>

// Short identifiers of digits and letters, drawn at random or counted up.
namespace Helvanta::Utility::SimpleGuid {

// In counting order.
inline constexpr std::string_view Chars = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

std::string NewGuid(int length);
std::string FirstGuid(int length);
// After the last of one length comes the first of the next, or std::overflow_error if that passes a positive limit.
std::string NextGuid(std::string previous, int maxLength = -1);
std::string NextGuidOfLength(std::string previous, int length);

}  // namespace Helvanta::Utility::SimpleGuid
