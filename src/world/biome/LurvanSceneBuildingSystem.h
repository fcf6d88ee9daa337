#pragma once

#include <map>

#include "economy/systems/ASceneBuildingSystem.h"

class AssemblyIsland;
class ClubSight;

// Dresses a site as a night club of its biome: backdrop, regions, stages, bar and vault.
// Whatever the content lacks is logged and left out. A club is dressed the first time it comes into view, or is
// selected: until then it is its box of sight alone.
class LurvanSceneBuildingSystem : public ASceneBuildingSystem {
    REFLECTED(LurvanSceneBuildingSystem);

    Vector3 SiteSpawnDirection() const override { return Math::Forward; }
    void CompleteSite(int siteIndex) override;

private:
    void BuildSiteInternal(AssemblyCompany& company, AssemblySite& site, const std::string& containerName,
                           SceneObject& companyParent, int siteIndex, bool allowBatching) override;
    void SpawnLines(AssemblyCompany& company, int siteIndex, SceneObject& siteContainer, bool allowBatching) override;

    void SpawnRegion(AssemblyCompany& company, AssemblySite& site, AssemblyIsland& island, SceneObject& container,
                     float offset);
    void SpawnTransport(AssemblyCompany& company, AssemblySite& site, SceneObject& container);

    // The box of sight of each club by its index, of the company now loaded.
    std::map<int, Ref<ClubSight>> _sights;
};
