#pragma once

#include <string>

// The device's language and region. Both are empty where the system names none.
namespace Helvanta::SystemLocaleProvider {

// "pl", in lower case.
std::string LanguageCode();
// "PL".
std::string RegionCode();

}  // namespace Helvanta::SystemLocaleProvider
