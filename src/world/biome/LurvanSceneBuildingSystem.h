#pragma once

#include <map>
#include <memory>
#include <vector>

#include "economy/systems/ASceneBuildingSystem.h"
#include "engine/scene/Template.h"
#include "world/region/ClubSight.h"

class AIslandView;
class AssemblyIsland;
class Mesh;

// Dresses a site as a night club of its biome: backdrop, regions, stages, bar and vault.
// Whatever the content lacks is logged and left out. A club is dressed the first time it comes into view: until then
// it is its box of sight alone. Once selected, it is dressed a piece a frame (backdrop, regions, stages one by one,
// bar and vault) until its box comes into view, and the rest then at once. The clubs on either side of the selected
// one are dressed so out of sight soon after, and undressed at once, so that the templates they are copied from are
// loaded before their first visit. A club that is not selected and has been out of sight for a minute is undressed
// again, its views back in their pools and the pools emptied of them, to be dressed anew when it next comes into
// view; its model runs on throughout. A club holds the templates that its looks are copied from while it is dressed,
// and while it is beside the selected one; once no club holds a template, it goes with its meshes, to be loaded again
// by the next dressing that needs it.
class LurvanSceneBuildingSystem : public ASceneBuildingSystem {
    REFLECTED(LurvanSceneBuildingSystem);

    // How long a club that is not selected stays dressed out of sight.
    static constexpr double UndressAfterSeconds = 60;
    // How long after a club is selected its neighbours, if they have not been seen, are dressed out of sight and
    // undressed again, a piece a frame, so that their templates are loaded by their first visit.
    static constexpr double WarmUpAfterSeconds = 1;

    Vector3 SiteSpawnDirection() const override { return Math::Forward; }
    void PrepareSite(int siteIndex) override;
    void CompleteSite(int siteIndex) override;

private:
    void BuildSiteInternal(AssemblyCompany& company, AssemblySite& site, const std::string& containerName,
                           SceneObject& companyParent, int siteIndex, bool allowBatching) override;
    void SpawnLines(AssemblyCompany& company, int siteIndex, SceneObject& siteContainer, bool allowBatching) override;

    static void SpawnBackdrop(AssemblySite& site, const Ref<SceneObject>& container,
                              std::vector<Ref<SceneObject>>& backdrop);
    // What SpawnLines makes at once, as pieces to be made in turn.
    void PlanLines(AssemblyCompany& company, AssemblySite& site, const Ref<SceneObject>& container,
                   std::vector<ClubSight::Piece>& pieces);
    Ref<AIslandView> SpawnRegion(AssemblyCompany& company, AssemblySite& site, AssemblyIsland& island,
                                 SceneObject& container, float offset);
    void SpawnStage(AssemblyCompany& company, AssemblySite& site, AssemblyIsland& island, AIslandView& region,
                    std::size_t index);
    void SpawnTransport(AssemblyCompany& company, AssemblySite& site, SceneObject& container);
    // A club still being dressed a piece a frame would go on putting views into regions already back in their pool.
    void ForgetSites() override;
    // Takes off what dressing the club put on; false for the selected club, which stays dressed.
    bool Undress(int siteIndex, SceneObject& container);
    // Lets go of what a club's looks are copied from, unless it is the selected club or beside it; false if it held
    // nothing.
    bool LetGoOfTemplates(int siteIndex, int selected);

    struct Club {
        Ref<ClubSight> sight;
        // The backdrop's pieces, copied for the club alone rather than pooled.
        std::vector<Ref<SceneObject>> backdrop;
        // What its looks are copied from, and the meshes they drew: those are loaded by whoever first draws them.
        std::unique_ptr<PrototypeHolds> templates = std::make_unique<PrototypeHolds>();
        std::vector<std::shared_ptr<const Mesh>> meshes;
    };
    // Of the company now loaded, by index.
    std::map<int, Club> _clubs;
};
