#include "sdk/core/info/CoreModuleInfo.h"

#include "engine/core/Content.h"
#include "engine/core/Engine.h"
#include "sdk/core/json/Json.h"
#include "sdk/core/log/Log.h"

namespace Helvanta {
namespace {

struct InstalledModules {
    InstalledModules() {
        const std::string resource = "Core/CoreModuleVersions";
        if (!Content::Exists(resource + ".json")) {
            Log::ErrorFormat("[{0}] Could not load resource {1}", "CoreModuleInfo", resource);
            return;
        }
        for (const auto& data :
             Json::DeserializeFromString<std::vector<CoreModuleData>>(Content::Read(resource + ".json")))
            byId.emplace(data.id, data);
    }

    std::map<std::string, CoreModuleData, std::less<>> byId;
};

}  // namespace

DESCRIBE(CoreModuleData) {
    type.Field("id", &CoreModuleData::id)
        .Field("version", &CoreModuleData::version)
        .Field("displayName", &CoreModuleData::displayName);
}

std::vector<int> CoreModuleData::Version() const {
    std::vector<int> numbers;
    for (const std::string& part : Strings::Split(version.substr(0, version.find('/')), '.'))
        numbers.push_back(NumberFormat::TryParseInt(part).value_or(-1));
    const bool valid = numbers.size() >= 2 && numbers.size() <= 4 && std::ranges::min(numbers) >= 0;
    return valid ? numbers : std::vector{0, 0, 0};
}

std::string CoreModuleData::Stream() const {
    const std::size_t slash = version.find('/');
    return slash == version.npos ? "" : version.substr(slash + 1);
}

const std::map<std::string, CoreModuleData, std::less<>>& CoreModuleInfo::Modules() {
    return Engine::Get<InstalledModules>().byId;
}

std::map<std::string, std::string> CoreModuleInfo::Versions() {
    std::map<std::string, std::string> versions;
    for (const auto& [id, data] : Modules()) versions.emplace(id, data.version);
    return versions;
}

std::vector<CoreModuleData> CoreModuleInfo::ModulesSorted() {
    std::vector<CoreModuleData> modules;
    for (const auto& [id, data] : Modules()) modules.push_back(data);
    std::ranges::sort(modules, {}, &CoreModuleData::displayName);
    return modules;
}

}  // namespace Helvanta
