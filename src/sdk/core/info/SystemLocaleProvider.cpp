#include "sdk/core/info/SystemLocaleProvider.h"

#include <cstdlib>

#include "engine/core/Strings.h"

namespace Helvanta::SystemLocaleProvider {
namespace {

// "pl_PL" of "pl_PL.UTF-8".
std::string LocaleName() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (!value || !*value) continue;
        const std::string name = Strings::SplitAny(value, ".@").front();
        return name == "C" || name == "POSIX" ? "" : name;
    }
    return {};
}

}  // namespace

std::string LanguageCode() { return Strings::ToLower(Strings::Split(LocaleName(), '_').front()); }

std::string RegionCode() {
    const std::vector<std::string> parts = Strings::Split(LocaleName(), '_');
    return parts.size() > 1 ? Strings::ToUpper(parts[1]) : "";
}

}  // namespace Helvanta::SystemLocaleProvider
