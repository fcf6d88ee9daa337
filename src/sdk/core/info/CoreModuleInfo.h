#pragma once

#include <map>
#include <vector>

#include "engine/core/Object.h"

namespace Helvanta {

struct CoreModuleData {
    REFLECTED_RECORD(CoreModuleData);

    // The numbers of "2.3.1/beta"; 0.0.0 if they are not two to four numbers.
    std::vector<int> Version() const;
    // Its "beta"; empty if there is none.
    std::string Stream() const;

    std::string id;
    std::string version;
    std::string displayName;
};

// The SDK's modules in this build, from content/Core/CoreModuleVersions.json.
namespace CoreModuleInfo {

// Both by module id.
const std::map<std::string, CoreModuleData, std::less<>>& Modules();
std::map<std::string, std::string> Versions();
// By display name.
std::vector<CoreModuleData> ModulesSorted();
inline bool HasKey(std::string_view moduleId) { return Modules().contains(moduleId); }

}  // namespace CoreModuleInfo
}  // namespace Helvanta
