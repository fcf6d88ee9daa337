#include "framework/settings/GameSettings.h"

#include <filesystem>
#include <unordered_map>

#include "engine/core/Content.h"
#include "engine/core/Engine.h"
#include "engine/core/reflection/Describe.h"
#include "engine/core/reflection/TypeRegistry.h"

namespace {

constexpr const char* Folder = "settings";

// By the class that was asked for; null where there is no file.
struct SettingsCache : std::unordered_map<const ClassType*, Ref<ASetting>> {};
// Every class that has been read, registered or not.
struct LoadedClasses : std::vector<const ClassType*> {};

std::string PathOf(const ClassType& type) { return std::string(Folder) + "/" + type.Name(); }

// Content keeps what it has read, so each file gives one instance.
ASetting& Load(const ClassType& type) {
    auto& setting = static_cast<ASetting&>(*Content::LoadObject(PathOf(type), type));
    LoadedClasses& loaded = Engine::Get<LoadedClasses>();
    if (std::ranges::count(loaded, &type) == 0) loaded.push_back(&type);
    return setting;
}

const ClassType* ClassNamed(const std::string& name) {
    for (const ClassType* type : Engine::Get<LoadedClasses>()) {
        if (type->Name() == name) return type;
    }
    return TypeRegistry::Current().Find(name);
}

// The classes derived from `base` that have a file, in the order of their names.
std::vector<const ClassType*> ListedClasses(const ClassType& base) {
    std::vector<const ClassType*> classes;
    for (const std::filesystem::path file : Content::List(Folder, ".json")) {
        const ClassType* type = ClassNamed(file.stem());
        if (type && type->DerivesFrom(base) && file.parent_path() == Folder) classes.push_back(type);
    }
    return classes;
}

ASetting* LoadFor(const ClassType& type) {
    if (Content::Exists(PathOf(type) + ".json")) return &Load(type);
    if (const auto derived = ListedClasses(type); !derived.empty()) return &Load(*derived.front());
    EngineLog::Error("Setting not found " + type.FullName() + " adding new one with default settings");
    EngineLog::Error("missing setting: " + type.Name());
    return nullptr;
}

}  // namespace

DESCRIBE(ASetting) { type.Base<Object>(); }

ASetting* GameSettings::Find(const ClassType& type) {
    SettingsCache& cache = Engine::Get<SettingsCache>();
    if (const auto cached = cache.find(&type); cached != cache.end()) return cached->second.Get();
    // Cached before Init, which may ask for this very setting.
    ASetting* setting = LoadFor(type);
    cache[&type] = setting;
    if (setting) setting->Init();
    return setting;
}

void GameSettings::ClearAll() {
    for (const ClassType* type : ListedClasses(ASetting::StaticType())) Load(*type).UseDefaultData();
}

void GameSettings::ClearCache() { Engine::Get<SettingsCache>().clear(); }
