/*
 * Resolves relative content paths against an ordered list of root folders and hands out shared
 * instances of what is loaded from them. Find walks the roots on each lookup, and Read builds on
 * it. The loaders ask a cache first, which keys assets by type and path but described objects by
 * path alone. The static functions reach roots and cache through the Content that Engine::Get
 * returns.
 */
#include "engine/core/Content.h"

#include <fmt/format.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <typeindex>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/reflection/JsonMapping.h"

namespace fs = std::filesystem;

struct Content::Cache {
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>> assets;
    std::map<std::string, std::shared_ptr<Object>> objects;
};

// Extra folders go in first and Find takes the first match, so a file there hides one of the same
// path in the later roots.
Content::Content() : _roots(Engine::Options().extraContent), _cache(std::make_unique<Cache>()) {
    // Two levels above the executable: /opt/game/bin/game gives /opt/game.
    const fs::path home = fs::read_symlink("/proc/self/exe").parent_path().parent_path();
    _roots.push_back(home / "content");
    _roots.push_back(home / "generated");
    // Settings hold subscriptions and tasks, so they go after the scene but before the slots they lean on.
    Engine::OnShutdown(-1, [this] { std::exchange(*_cache, {}); });
}

Content::~Content() = default;

std::optional<fs::path> Content::Find(std::string_view path) {
    const fs::path relative = fs::path(path).lexically_normal();
    // Once normalized, a path that climbs out of its root starts with "..": a/../../b becomes ../b
    // and is refused, while a/../b is plain b.
    if (relative.empty() || relative.is_absolute() || *relative.begin() == "..") return {};
    for (const fs::path& root : Engine::Get<Content>()._roots) {
        std::error_code ignored;
        if (fs::is_regular_file(root / relative, ignored)) return root / relative;
    }
    return {};
}

std::string Content::Read(std::string_view path) {
    // Without a match this opens an empty path, which fails, so the one check below covers missing
    // and unreadable files.
    std::ifstream file(Find(path).value_or(""), std::ios::binary);
    if (!file) throw DataError(fmt::format("{}: no such content", path));
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return std::move(bytes).str();
}

std::vector<std::string> Content::List(std::string_view folder, std::string_view ending) {
    // The set sorts the paths and merges a file found under several roots into one entry.
    std::set<std::string> paths;
    for (const fs::path& root : Engine::Get<Content>()._roots) {
        std::error_code absent;
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root / folder, absent)) {
            const std::string& file = entry.path().native();
            if (file.ends_with(ending) && entry.is_regular_file()) paths.insert(file.substr(root.native().size() + 1));
        }
    }
    return {paths.begin(), paths.end()};
}

std::shared_ptr<Object> Content::LoadObject(const std::string& path, const ClassType& declared) {
    auto& objects = Engine::Get<Content>()._cache->objects;
    if (!objects.contains(path)) objects.emplace(path, CreateFromJsonContent(path + ".json", declared));
    const std::shared_ptr<Object>& object = objects.at(path);
    // Checked for cached objects too, since an earlier call may have loaded the path for another
    // declared type.
    if (!object->GetType().DerivesFrom(declared))
        throw DataError(fmt::format("{}.json: not a {}", path, declared.Name()));
    return object;
}

std::shared_ptr<void> Content::Cached(const std::type_info& type, const std::string& path,
                                      std::shared_ptr<const void> (*load)(const std::string&)) {
    auto& assets = Engine::Get<Content>()._cache->assets;
    const std::pair key{std::type_index(type), path};
    if (const auto found = assets.find(key); found != assets.end()) return found->second;
    // The load runs before the insertion, so one that throws leaves no entry and the next call
    // tries again.
    return assets.emplace(key, std::const_pointer_cast<void>(load(path))).first->second;
}

int Content::ReleaseUnused(const std::type_info& type) {
    auto& assets = Engine::Get<Content>()._cache->assets;
    return static_cast<int>(std::erase_if(assets, [&](const auto& entry) {
        return entry.first.first == std::type_index(type) && entry.second.use_count() == 1;
    }));
}
