/*
 * Builds the scene objects of a company's sites from pooled templates and later gives them back. A
 * build starts the site's model, makes a container, and fills it with crane, lines and train, in
 * that order. Views taken through GetMediatedViewFromPool are noted with their template in
 * _pooledViews, which both recycling methods walk from the newest to the oldest. _loadedSites
 * turns a repeated build of a site into a no-op until RecycleAssemblyCompany clears it.
 */
#include "economy/systems/ASceneBuildingSystem.h"

#include <ranges>

#include "economy/company/AssemblyCompany.h"
#include "economy/site/AssemblySite.h"
#include "economy/transport/AssemblyCrane.h"
#include "economy/transport/AssemblyTrain.h"
#include "engine/core/reflection/Describe.h"
#include "framework/log/BridgeLog.h"
#include "framework/pools/ExtensionMethodsPoolManager.h"
#include "ui/binding/Mediator.h"
#include "ui/binding/View.h"
#include "world/assets/AssetContainer.h"
#include "world/train/AssemblyTrainMediator.h"
#include "world/vault/AssemblyCraneMediator.h"

DESCRIBE(ASceneBuildingSystem) { type.Base<GameSystem>(); }

void ASceneBuildingSystem::BuildAssemblySite(AssemblyCompany& company, const std::string& containerName,
                                             SceneObject& companyParent, int siteIndex, bool allowBatching) {
    AssemblySite& site = *company.GetAssemblySite(siteIndex, true);
    // A rank-up asks again for each unlocked site, and only those not yet in the set go on. The
    // site is marked before its views exist, so a failed view is not retried by a second call.
    if (!_loadedSites.insert(&site).second) return;
    site.StartModel(company);
    BuildSiteInternal(company, site, containerName, companyParent, siteIndex, allowBatching);
}

void ASceneBuildingSystem::BuildSiteInternal(AssemblyCompany& company, AssemblySite& site,
                                             const std::string& containerName, SceneObject& companyParent,
                                             int siteIndex, bool allowBatching) {
    // The container is not pooled and not in _pooledViews. AssemblySiteSystem destroys it on
    // unload, after the views parented under it have been recycled.
    SceneObject& container = *CreateSiteContainer(containerName, companyParent, siteIndex);
    SpawnView(site.GetAssemblyCrane().prefabName, container, std::make_shared<AssemblyCraneData>(company, site));
    SpawnLines(company, siteIndex, container, allowBatching);
    SpawnView(site.GetAssemblyTrain().prefabName, container,
              std::make_shared<AssemblyTrainMediatorData>(company, site));
}

Ref<SceneObject> ASceneBuildingSystem::CreateSiteContainer(const std::string& name, SceneObject& companyParent,
                                                           int siteIndex) const {
    const Ref<SceneObject> container = SceneObject::Create(name, &companyParent);
    // With the default offset of 600 along x, site 0 stands at the parent's origin and site 2 at
    // (1200, 0, 0).
    container->SetLocalPosition(SiteSpawnDirection() * static_cast<float>(SiteOffset() * siteIndex));
    return container;
}

Ref<View> ASceneBuildingSystem::GetMediatedViewFromPool(const Ref<SceneObject>& original, SceneObject& parent) {
    // Checking the template for a View up front is what lets the instance's view be used below
    // without a null check.
    if (!original || !original->GetComponent<View>()) {
        BridgeLog::LogError("A view template is missing under " + parent.Path(), LogMessageType::FILELOADING);
        return nullptr;
    }
    const Ref<SceneObject> instance = ExtensionMethodsPoolManager::GetPoolObject(original, &parent);
    if (!instance) return nullptr;
    AddToPoolingDict(original, instance);
    const Ref<View> view = instance->GetComponent<View>();
    // A reused instance may still be registered, so the add step runs only when needed, while
    // enabling runs on every take.
    if (!view->RegisteredWithContext()) view->TriggerBindAdd();
    view->TriggerBindEnable();
    return view;
}

Ref<View> ASceneBuildingSystem::SpawnView(const std::string& assetName, SceneObject& parent,
                                          std::shared_ptr<MediatorData> data) {
    const Ref<View> view = GetMediatedViewFromPool(AssetContainer::GetAssetByName(assetName), parent);
    if (view) view->GetMediator()->SetData(std::move(data));
    return view;
}

void ASceneBuildingSystem::AddToPoolingDict(Ref<SceneObject> original, Ref<SceneObject> instance) {
    _pooledViews.push_back({std::move(original), std::move(instance)});
}

void ASceneBuildingSystem::RecycleAssemblyCompany() {
    _loadedSites.clear();
    ForgetSites();
    // Last first, so that a stage leaves its region before the region goes.
    for (const PooledView& view : std::exchange(_pooledViews, {}) | std::views::reverse) Recycle(view);
}

void ASceneBuildingSystem::RecycleViewsUnder(const SceneObject& object) {
    // Asked before they go back, while they still lie below it.
    const std::vector<Ref<SceneObject>> templates = ExtensionMethodsPoolManager::TemplatesUsedUnder(object);
    std::vector<PooledView> leaving;
    // Entries whose instance is already gone are dropped here too, whatever object was asked
    // about; Recycle then skips them.
    std::erase_if(_pooledViews, [&](const PooledView& view) {
        if (view.instance && !view.instance->IsChildOf(object)) return false;
        leaving.push_back(view);
        return true;
    });
    for (const PooledView& view : leaving | std::views::reverse) Recycle(view);
    for (const Ref<SceneObject>& original : templates) ExtensionMethodsPoolManager::Shrink(original);
}

void ASceneBuildingSystem::Recycle(const PooledView& view) {
    if (!view.instance) return;
    // Cleared before pooling, so that the next user does not start with the old site's data.
    if (const Ref<MediatorBase> mediator = view.instance->GetComponent<MediatorBase>()) mediator->ClearData();
    ExtensionMethodsPoolManager::Recycle(view.instance, view.original);
}
