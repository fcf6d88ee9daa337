/*
 * Opens content folders as bundles and builds the meshes and templates in them over several
 * frames. LoadBundle hands out one shared task per name, and LoadAllAssetInBundle passes the .xml
 * files of an opened bundle to Build, which keeps the results alive. Preloading chains these two
 * for the bundles that the settings give for a company and rank. Contains uses the same tasks, so
 * a lookup may itself open a bundle and wait for it.
 */
#include "world/assets/AssetLoadingSystem.h"

#include "config/DebugSettings.h"
#include "economy/company/AssemblyCompany.h"
#include "engine/core/Content.h"
#include "engine/core/reflection/Describe.h"
#include "engine/markup/Markup.h"
#include "engine/render/mesh/Mesh.h"
#include "engine/scene/Template.h"
#include "framework/extensions/FrameBudget.h"
#include "framework/log/BridgeLog.h"
#include "world/assets/AssetBundleSettings.h"

namespace {

constexpr int LowMemoryPauseFrames = 5;

}  // namespace

// Other files are pieces that these include, or data whose class only its user knows.
void AssetLoadingSystem::Build(const std::string& path) {
    // The top element decides what is kept. A file of another kind builds nothing, yet its path
    // still counts as loaded.
    const std::string kind = LoadMarkup(path).name;
    if (kind == "Model") _meshes.push_back(Content::Load<Mesh>(path));
    if (kind == "node") _prototypes.Hold(LoadPrototype(path));
}

DESCRIBE(AssetLoadingSystem) { type.Base<GameSystem>(); }

Task<AssetLoadingSystem::Bundle> AssetLoadingSystem::LoadBundle(const std::string& bundleName) {
    const auto known = _bundles.find(bundleName);
    // The task itself is stored, so a second caller waits for the same opening, and a null result
    // is remembered too.
    return known != _bundles.end() ? known->second : _bundles[bundleName] = OpenBundle(bundleName);
}

Task<AssetLoadingSystem::Bundle> AssetLoadingSystem::OpenBundle(std::string bundleName) {
    co_await NextFrame();
    const auto bundle = std::make_shared<AssetBundle>();
    for (std::filesystem::path file : Content::List(bundleName)) {
        // Read before replace_extension cuts it off: ships/hull.xml is stored as ships/hull with
        // the value .xml.
        const std::string ending = file.extension();
        bundle->files[file.replace_extension()] = ending;
    }
    if (bundle->files.empty()) co_return nullptr;
    BridgeLog::Log("Loaded bundle " + bundleName, LogMessageType::FILELOADING);
    co_return bundle;
}

Task<> AssetLoadingSystem::LoadAllAssetInBundle(Bundle bundle) {
    if (!bundle) {
        BridgeLog::LogError(
            "Trying to load non existing asset bundle. Maybe assets are referencing non-existing bundle from Lurvan "
            "Nights",
            LogMessageType::FILELOADING);
        co_return;
    }
    FrameBudget budget;
    for (const auto& [path, ending] : bundle->files) {
        if (ending != ".xml" || _loadedObjects.contains(path)) continue;
        Build(path);
        // No wait lies between the check and this line, so interleaved loads of one bundle do not
        // build a path twice.
        _loadedObjects.insert(path);
        co_await budget.CheckForFrameSkip();
    }
}

Task<> AssetLoadingSystem::PreloadBundlesForCompany(const AssemblyCompany& company) {
    return PreloadBundles(company.Name(), company.PrestigeLevel(), DebugSettings::IsLowMemoryDevice());
}

Task<> AssetLoadingSystem::PreloadBundles(std::string companyName, int rank, bool isLowMemoryDevice) {
    const auto descriptions = GameSettings::GetSetting<AssetBundleSettings>()->GetBundlesToLoad(companyName, rank);
    if (isLowMemoryDevice) {
        // One bundle at a time, with pauses: three bundles add 3 * 2 * 5 = 30 frames of waiting.
        for (const AssetBundleDescription& description : descriptions) {
            const Bundle bundle = co_await LoadBundle(description.bundleName);
            co_await DelayFrames(LowMemoryPauseFrames);
            co_await LoadAllAssetInBundle(bundle);
            co_await DelayFrames(LowMemoryPauseFrames);
        }
        co_return;
    }
    // Starts the openings without waiting. The loop below walks a copy, because _bundles can grow
    // while it waits.
    for (const AssetBundleDescription& description : descriptions) LoadBundle(description.bundleName).Forget();
    // With those that were opened for other reasons. One after the other, so that they share one frame budget.
    for (const auto& [name, opening] : std::map(_bundles)) co_await LoadAllAssetInBundle(co_await opening);
}

Task<bool> AssetLoadingSystem::Contains(AssetReference reference, bool throwOnException) {
    const Bundle bundle = co_await LoadBundle(reference.BundleName);
    // The throw is for a missing bundle; a missing asset in an existing bundle gives false.
    if (!bundle && throwOnException) throw DataError("There is no bundle " + reference.BundleName);
    co_return bundle && bundle->files.contains(reference.Path());
}
