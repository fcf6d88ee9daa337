/*
 * Creates pools for the assets of a company, step by step, with frame checks between the steps so
 * that the loading screen can keep moving. Preload handles the currency floaters, which a subclass
 * supplies; PreloadAssemblyCompany goes through trains, cranes, islands, managers, windows and
 * animations in turn. Transport and islands are first counted over all the sites, so that a shared
 * asset gets one pool of the full size.
 */
#include "flow/preload/APreloadSystem.h"

#include "economy/company/AssemblyCompany.h"
#include "economy/company/AssemblyCompanySettings.h"
#include "economy/managers/CompanyManagerConfig.h"
#include "economy/site/AssemblyIsland.h"
#include "economy/site/AssemblySite.h"
#include "economy/transport/AssemblyCrane.h"
#include "economy/transport/AssemblyTrain.h"
#include "engine/core/Content.h"
#include "engine/core/Strings.h"
#include "engine/core/reflection/Describe.h"
#include "framework/log/BridgeLog.h"
#include "framework/pools/ExtensionMethodsPoolManager.h"
#include "sdk/core/Core.h"
#include "sdk/localization/ILocalizationService.h"
#include "ui/window/UIWindowContainer.h"
#include "windows/chest/ChestAnimation.h"
#include "windows/managers/details/ManagerAnimation.h"
#include "world/assets/AssetContainer.h"
#include "world/region/AIslandView.h"

namespace {

// Carts pooled for each site's train.
constexpr int CartsPerSite = 5;

// Duplicates are kept on purpose, since PreloadByUse takes the number of times a name occurs as
// its demand.
template <class NameOf>
std::vector<std::string> NamesBySite(const AssemblyCompany& company, NameOf nameOf) {
    std::vector<std::string> names;
    for (const auto& site : company.AssemblySites()) names.push_back(nameOf(*site));
    return names;
}

}  // namespace

DESCRIBE(APreloadSystem) { type.Base<GameSystem>(); }

Task<> APreloadSystem::Preload() {
    const double startedAt = Time::RealTime();
    // The frame budget starts afresh here, so that time spent before this call does not count
    // against it.
    _watch.Restart();
    PreloadCurrencyFloaters();
    co_await CheckForFrameSkip();
    // Includes whatever time the frame check above has waited.
    _initializationTime = TimeSpan::FromSeconds(Time::RealTime() - startedAt);
    BridgeLog::Log(Strings::Format("Preload time {0}", _initializationTime.TotalSeconds()),
                   LogMessageType::LOADING_TIMES);
}

Task<> APreloadSystem::PreloadAssemblyCompany(Ref<AssemblyCompany> company) {
    // The windows pooled below may need their texts. The clock starts after this wait, so the
    // logged time covers the assets alone.
    co_await WaitUntil([] { return static_cast<bool>(Core::GetService<Helvanta::ILocalizationService>()); });
    const double startedAt = Time::RealTime();
    co_await PreloadTrainAssets(company);
    co_await PreloadCraneAssets(company);
    co_await PreloadIslandAssets(company);
    // Runs in one go, without a frame check; the next one comes after the first window.
    PreloadManagers(*company);
    co_await PreloadWindows(company);
    co_await PreloadAnimationScenes(company);
    BridgeLog::Log(Strings::Format("Assets Preload time: {0:F0}", (Time::RealTime() - startedAt) * 1000),
                   LogMessageType::FILELOADING);
}

// The reference is taken by value, so the company stays held while this is suspended between
// frames. The other steps that wait do the same.
Task<> APreloadSystem::PreloadTrainAssets(Ref<AssemblyCompany> company) {
    co_await PreloadByUse(NamesBySite(*company, [](auto& site) { return site.GetAssemblyTrain().prefabName; }), 1);
    // Three sites with the same cart make one pool of 15.
    co_await PreloadByUse(NamesBySite(*company, [](auto& site) { return site.GetAssemblyTrain().cartPrefabName; }),
                          CartsPerSite);
}

Task<> APreloadSystem::PreloadCraneAssets(Ref<AssemblyCompany> company) {
    // Not a coroutine itself: it passes on the task of PreloadByUse, which owns its list of names
    // by value.
    return PreloadByUse(NamesBySite(*company, [](auto& site) { return site.GetAssemblyCrane().prefabName; }), 1);
}

Task<> APreloadSystem::PreloadIslandAssets(Ref<AssemblyCompany> company) {
    std::map<int, int> countByType;
    for (const auto& site : company->AssemblySites()) {
        // A type not seen yet starts at 0. Two islands of one type on the first site and one on
        // the second give a single pool of 3.
        for (const auto& island : site->GetAssemblyIslands()) ++countByType[island->IslandProductionCategoryView];
    }
    for (const auto& [type, count] : countByType) {
        ExtensionMethodsPoolManager::CreatePool(AssetContainer::GetIslandByType(type), count);
        co_await CheckForFrameSkip();
    }
}

void APreloadSystem::PreloadManagers(const AssemblyCompany& company) {
    for (const auto& collection : company.Settings()->GetCompanyManagerConfig().GetManagerCollections()) {
        // Names are not merged here as in PreloadByUse; each manager entry asks for a single
        // instance.
        for (const auto& manager : collection.ManagerConfigs) PreloadTemplate(manager->ModelAssetName, 1);
    }
}

Task<> APreloadSystem::PreloadWindows(Ref<AssemblyCompany> company) {
    for (const std::string& path : company->Settings()->UiWindowContainer->UIWindows()) {
        SceneObject& window = LoadPrototype(path);
        // Windows that list assets of their own have those pooled first; the others go straight to
        // the pool for the window itself.
        if (const auto source = window.GetComponent<IPreloadPoolingAssets>()) PreloadPoolingAssets(*source);
        ExtensionMethodsPoolManager::CreatePool(window);
        co_await CheckForFrameSkip();
    }
}

Task<> APreloadSystem::PreloadAnimationScenes(Ref<AssemblyCompany> company) {
    const UIWindowContainer& templates = *company->Settings()->UiWindowContainer;
    ExtensionMethodsPoolManager::CreatePool(templates.GetPrefab<ChestAnimation>());
    ExtensionMethodsPoolManager::CreatePool(templates.GetPrefab<ManagerAnimationBase>());
    co_await CheckForFrameSkip();
}

// Each pass removes at least one name, so the loop ends; an empty list creates nothing.
Task<> APreloadSystem::PreloadByUse(std::vector<std::string> names, int countPerUse) {
    while (!names.empty()) {
        // This must be a copy, because the erase below removes the very element it was read from.
        const std::string name = names.front();
        // The erase returns how many entries it removed. For A, B, A with 5 per use, the first
        // pass pools 10 of A and leaves B, and the second pools 5 of B.
        PreloadTemplate(name, countPerUse * static_cast<int>(std::erase(names, name)));
        co_await CheckForFrameSkip();
    }
}

void APreloadSystem::PreloadTemplate(const std::string& name, int count) {
    ExtensionMethodsPoolManager::CreatePool(AssetContainer::GetAssetByName(name), count);
}

void APreloadSystem::PreloadPoolingAssets(const IPreloadPoolingAssets& source) {
    // The source decides how many instances it needs of each original; the counts are used as
    // given.
    for (const auto& [original, count] : source.GetPoolingAssets())
        ExtensionMethodsPoolManager::CreatePool(original, count);
}
