#pragma once

#include <set>
#include <string>
#include <vector>

#include "framework/events/GameEvent.h"
#include "framework/systems/GameSystem.h"

class AssemblyCompany;
class AssemblySite;
class MediatorData;
class View;

// A site that waited for its views has them all.
struct AssemblySiteDressedGameEvent : GameEvent {
    int SiteIndex = 0;
};

// Gives a site its views, once. The site's model is already running by then, tracks and all.
// It remembers what it took from the object pool, so that all can be given back.
class ASceneBuildingSystem : public GameSystem {
    REFLECTED(ASceneBuildingSystem);

    static constexpr int DefaultSiteOffset = 600;

    // How far apart sites stand, and which way.
    virtual int SiteOffset() const { return DefaultSiteOffset; }
    virtual Vector3 SiteSpawnDirection() const { return {1, 0, 0}; }

    void BuildAssemblySite(AssemblyCompany& company, const std::string& containerName, SceneObject& companyParent,
                           int siteIndex, bool allowBatching);
    // Starts giving the site its views, if they wait until it is first seen: it is about to be.
    virtual void PrepareSite(int siteIndex) {}
    // Gives the site all its views now, if some wait until it is first seen.
    virtual void CompleteSite(int siteIndex) {}
    void RecycleAssemblyCompany();

protected:
    // Makes the container, the cranes, the lines and the train.
    virtual void BuildSiteInternal(AssemblyCompany& company, AssemblySite& site, const std::string& containerName,
                                   SceneObject& companyParent, int siteIndex, bool allowBatching);
    virtual void SpawnLines(AssemblyCompany& company, int siteIndex, SceneObject& siteContainer,
                            bool allowBatching) = 0;

    Ref<SceneObject> CreateSiteContainer(const std::string& name, SceneObject& companyParent, int siteIndex) const;
    // An instance of the template whose mediator is ready for its data. Empty for a missing template, which is logged.
    Ref<View> GetMediatedViewFromPool(const Ref<SceneObject>& original, SceneObject& parent);
    // The same by the template's name, with its data set.
    Ref<View> SpawnView(const std::string& assetName, SceneObject& parent, std::shared_ptr<MediatorData> data);
    // Has RecycleAssemblyCompany return the instance to the pool of that template.
    void AddToPoolingDict(Ref<SceneObject> original, Ref<SceneObject> instance);
    // Returns the views below that object to their pools now, and has every pool that handed out something there keep
    // none of it free: the memory goes back, and the views are made anew when they are next asked for.
    void RecycleViewsUnder(const SceneObject& object);
    // The company's views are about to go back to their pools: whatever would still make some for its sites stops.
    virtual void ForgetSites() {}

private:
    struct PooledView {
        Ref<SceneObject> original;
        Ref<SceneObject> instance;
    };

    static void Recycle(const PooledView& view);

    std::set<Ref<AssemblySite>> _loadedSites;
    std::vector<PooledView> _pooledViews;
};
