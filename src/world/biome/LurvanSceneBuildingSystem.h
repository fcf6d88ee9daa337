#pragma once

#include <map>

#include "economy/systems/ASceneBuildingSystem.h"

class AssemblyIsland;
class ClubSight;

// Dresses a site as a night club of its biome: backdrop, regions, stages, bar and vault.
// Whatever the content lacks is logged and left out. A club is dressed the first time it comes into view, or is
// selected: until then it is its box of sight alone. A club that is not selected and has been out of sight for a
// minute is undressed again, its views back in their pools and the pools emptied of them, to be dressed anew when it
// next comes into view; its model runs on throughout.
class LurvanSceneBuildingSystem : public ASceneBuildingSystem {
    REFLECTED(LurvanSceneBuildingSystem);

    // How long a club that is not selected stays dressed out of sight.
    static constexpr double UndressAfterSeconds = 60;

    Vector3 SiteSpawnDirection() const override { return Math::Forward; }
    void CompleteSite(int siteIndex) override;

private:
    void BuildSiteInternal(AssemblyCompany& company, AssemblySite& site, const std::string& containerName,
                           SceneObject& companyParent, int siteIndex, bool allowBatching) override;
    void SpawnLines(AssemblyCompany& company, int siteIndex, SceneObject& siteContainer, bool allowBatching) override;

    void SpawnRegion(AssemblyCompany& company, AssemblySite& site, AssemblyIsland& island, SceneObject& container,
                     float offset);
    void SpawnTransport(AssemblyCompany& company, AssemblySite& site, SceneObject& container);
    // Takes off what dressing the club put on; false for the selected club, which stays dressed.
    bool Undress(int siteIndex, SceneObject& container);

    struct Club {
        Ref<ClubSight> sight;
        // The backdrop's pieces, copied for the club alone rather than pooled.
        std::vector<Ref<SceneObject>> backdrop;
    };
    // Of the company now loaded, by index.
    std::map<int, Club> _clubs;
};
