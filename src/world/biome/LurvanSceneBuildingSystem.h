#pragma once

#include "economy/systems/ASceneBuildingSystem.h"

class AssemblyIsland;

// Dresses a site as a night club of its biome: backdrop, regions, stages, bar and vault.
// Whatever the content lacks is logged and left out.
class LurvanSceneBuildingSystem : public ASceneBuildingSystem {
    REFLECTED(LurvanSceneBuildingSystem);

    Vector3 SiteSpawnDirection() const override { return Math::Forward; }

private:
    void BuildSiteInternal(AssemblyCompany& company, AssemblySite& site, const std::string& containerName,
                           SceneObject& companyParent, int siteIndex, bool allowBatching) override;
    void SpawnLines(AssemblyCompany& company, int siteIndex, SceneObject& siteContainer, bool allowBatching) override;

    void SpawnRegion(AssemblyCompany& company, AssemblySite& site, AssemblyIsland& island, SceneObject& container,
                     float offset);
    void SpawnTransport(AssemblyCompany& company, AssemblySite& site, SceneObject& container);
};
