#include "world/biome/LurvanSceneBuildingSystem.h"

#include <malloc.h>

#include "economy/company/AssemblyCompany.h"
#include "economy/line/AssemblyLine.h"
#include "economy/site/AssemblyIsland.h"
#include "economy/site/AssemblySite.h"
#include "economy/systems/AssemblySiteSystem.h"
#include "economy/transport/AssemblyCrane.h"
#include "economy/transport/AssemblyTrain.h"
#include "engine/core/Content.h"
#include "engine/core/Engine.h"
#include "engine/core/async/Task.h"
#include "engine/core/reflection/Describe.h"
#include "engine/render/Drawable.h"
#include "engine/render/mesh/Mesh.h"
#include "framework/events/EventsManager.h"
#include "framework/log/BridgeLog.h"
#include "framework/settings/GameSettings.h"
#include "framework/systems/Systems.h"
#include "world/assets/AssetContainer.h"
#include "world/bar/BarTransportView.h"
#include "world/biome/BiomeComponent.h"
#include "world/biome/LurvanAssetsSettings.h"
#include "world/biome/ProductionTypeVisualSettings.h"
#include "world/region/AIslandView.h"
#include "world/region/AssemblyLineSlot.h"
#include "world/region/ClubSight.h"
#include "world/region/IslandMediator.h"
#include "world/stage/DanceStageView.h"
#include "world/stage/DanceStageViewMediator.h"
#include "world/train/AssemblyTrainMediator.h"
#include "world/vault/VaultViewMediator.h"

namespace {

constexpr Vector3 FloorPlanePosition{250, -5, 0};
// Far more than a club reaches along its length and upwards.
constexpr float ClubSightReach = 4000;
// Nothing of a club lies that far below its floor. The camera looks down on the clubs, so its view spreads out below
// them: a band reaching as far down as up would meet it beside a club that is zoomed out, under the neighbours' floors.
constexpr float ClubSightDepth = 150;

const LurvanAssetsSettings& Assets() { return *GameSettings::GetSetting<LurvanAssetsSettings>(); }

// The biome's picture for the element, if it has one.
Sprite AvatarOrNone(const LurvanAssetsSettings::AvatarEntry& (LurvanAssetsSettings::*lookUp)(BiomeCategoryEnum) const,
                    BiomeCategoryEnum biome) {
    try {
        return (Assets().*lookUp)(biome).Avatar;
    } catch (const std::out_of_range& error) {
        BridgeLog::LogError(error.what(), LogMessageType::FILELOADING);
        return {};
    }
}

std::shared_ptr<DanceStageData> StageDataFor(AssemblyCompany& company, AssemblySite& site, AssemblyLine& line) {
    auto data = std::make_shared<DanceStageData>(company, site);
    data->Line = &line;
    const auto settings = GameSettings::GetSetting<ProductionTypeVisualSettings>();
    if (const auto* visuals = settings->GetVisuals<LurvanProductionTypeVisuals>(line.ProductionTypeUniqueId)) {
        data->TableNumberIcon = visuals->icon;
        data->Avatar = visuals->Avatar;
        data->RightVariant = visuals->rightVariant;
        data->Look = {visuals->accent, visuals->emblem};
    }
    return data;
}

// Once what was destroyed in this frame has been freed.
Task<> HandBackWhatWentUnused() {
    co_await EndOfFrame();
    co_await NextFrame();
    Content::ReleaseUnused<Mesh>();
    malloc_trim(0);
}

}  // namespace

DESCRIBE(LurvanSceneBuildingSystem) { type.Base<ASceneBuildingSystem>(); }

void LurvanSceneBuildingSystem::BuildSiteInternal(AssemblyCompany& company, AssemblySite& site,
                                                  const std::string& containerName, SceneObject& companyParent,
                                                  int siteIndex, bool allowBatching) {
    const Ref<SceneObject> container = CreateSiteContainer(containerName, companyParent, siteIndex);
    // The club's band reaches halfway to its neighbours, far beyond what it holds along it and upwards, and a little
    // below its floor.
    const Vector3 across = SiteSpawnDirection();
    const Vector3 along = Vector3(1) - across - Math::Up;
    const Ref<ClubSight> sight = container->AddComponent<ClubSight>();
    sight->SetExtent(along * ClubSightReach + Math::Up * (ClubSightReach + ClubSightDepth) +
                         across * static_cast<float>(SiteOffset()),
                     Math::Up * (ClubSightReach - ClubSightDepth) / 2.0f);
    // A club made anew in the same place, after a rank-up say, is most often copied from the same templates: it takes
    // over those of the one before, and lets go of them at its first undressing.
    Club& club = _clubs[siteIndex];
    club.sight = sight;
    club.backdrop.clear();
    // A club of five stands mostly out of sight, and most of the memory of the world is in its clubs' looks.
    const Ref<LurvanSceneBuildingSystem> self(this);
    sight->BuildOnSight(
        [self, company = Ref<AssemblyCompany>(&company), site = Ref<AssemblySite>(&site), container, siteIndex] {
            std::vector<ClubSight::Piece> pieces;
            if (!self || !company || !site || !container) return pieces;
            const auto whole = [=] { return self && company && site && container; };
            pieces.push_back([=] {
                if (whole()) self->SpawnBackdrop(*site, container, self->_clubs[siteIndex].backdrop);
            });
            self->PlanLines(*company, *site, container, pieces);
            pieces.push_back([=] {
                if (!whole()) return;
                self->SpawnTransport(*company, *site, *container);
                EventsManager::SendEvent(AssemblySiteDressedGameEvent{.SiteIndex = siteIndex});
            });
            // Whatever a piece copies from a template holds that template for the club.
            for (ClubSight::Piece& piece : pieces) {
                piece = [self, siteIndex, piece = std::move(piece)] {
                    const PrototypeHolds::Scope recording(self ? self->_clubs[siteIndex].templates.get() : nullptr);
                    piece();
                };
            }
            return pieces;
        });
    sight->ReleaseOutOfSight(UndressAfterSeconds, [self, container, siteIndex] {
        return self && container && self->Undress(siteIndex, *container);
    });
    const auto sites = Systems::Find<AssemblySiteSystem>();
    if (sites && std::abs(sites->CurrentAssemblySiteIndex() - siteIndex) == 1) sight->WarmUpAfter(WarmUpAfterSeconds);
}

void LurvanSceneBuildingSystem::PrepareSite(int siteIndex) {
    if (const auto club = _clubs.find(siteIndex); club != _clubs.end() && club->second.sight)
        club->second.sight->BuildAhead();
    for (const auto& [index, club] : _clubs) {
        if (!club.sight || !club.sight->IsBuilt()) LetGoOfTemplates(index, siteIndex);
    }
    // The first dressing of a club loads the templates that it is copied from, which costs more than the dressing
    // itself. The clubs on either side of the selected one, the next that a swipe brings, have theirs loaded soon
    // after it is selected, or they are made.
    for (const int next : {siteIndex - 1, siteIndex + 1}) {
        if (const auto club = _clubs.find(next); club != _clubs.end() && club->second.sight)
            club->second.sight->WarmUpAfter(WarmUpAfterSeconds);
    }
}

void LurvanSceneBuildingSystem::CompleteSite(int siteIndex) {
    if (const auto club = _clubs.find(siteIndex); club != _clubs.end() && club->second.sight)
        club->second.sight->Build();
}

void LurvanSceneBuildingSystem::ForgetSites() {
    // What the clubs were copied from stays held for the clubs that are made next in their places.
    for (auto& [index, club] : _clubs) {
        if (club.sight) club.sight->Abandon();
        club.sight = nullptr;
        club.backdrop.clear();
    }
}

bool LurvanSceneBuildingSystem::Undress(int siteIndex, SceneObject& container) {
    const auto sites = Systems::Find<AssemblySiteSystem>();
    if (sites && sites->CurrentAssemblySiteIndex() == siteIndex) return false;
    Club& club = _clubs[siteIndex];
    for (const Ref<Drawable>& drawable : container.GetComponentsInChildren<Drawable>(true)) {
        const std::shared_ptr<const Mesh>& mesh = drawable->GetMesh().Loaded();
        if (mesh && !drawable->GetMesh().Path().empty() && std::ranges::find(club.meshes, mesh) == club.meshes.end())
            club.meshes.push_back(mesh);
    }
    RecycleViewsUnder(container);
    for (const Ref<SceneObject>& piece : std::exchange(club.backdrop, {})) {
        if (piece) piece->Destroy();
    }
    // A club that a swipe brings next keeps what it is copied from, so that it comes back at the cost of a copy.
    if (!LetGoOfTemplates(siteIndex, sites ? sites->CurrentAssemblySiteIndex() : -2)) HandBackWhatWentUnused().Forget();
    return true;
}

bool LurvanSceneBuildingSystem::LetGoOfTemplates(int siteIndex, int selected) {
    const auto club = _clubs.find(siteIndex);
    if (club == _clubs.end() || std::abs(selected - siteIndex) <= 1) return false;
    if (club->second.templates->Count() == 0 && club->second.meshes.empty()) return false;
    club->second.templates->Clear();
    club->second.meshes.clear();
    if (club->second.sight) club->second.sight->Cooled();
    // What was destroyed is freed at the end of the frame, and the meshes that only it used with it; the heap keeps
    // freed pages until asked to hand them back, and a club's looks are spread all through it.
    HandBackWhatWentUnused().Forget();
    return true;
}

void LurvanSceneBuildingSystem::SpawnBackdrop(AssemblySite& site, const Ref<SceneObject>& container,
                                              std::vector<Ref<SceneObject>>& backdrop) {
    if (const auto floor = Assets().GetBgFloorPlane(BiomeOf(site))) {
        backdrop.push_back(Clone(floor->Node(), container));
        backdrop.back()->SetLocalPosition(FloorPlanePosition);
    }
    if (const auto decoration = Assets().GetLurvanVisual(BiomeOf(site)))
        backdrop.push_back(Clone(*decoration, container));
    if (const auto signature = Assets().GetSignature(site.ProductionTypeCategory))
        backdrop.push_back(Clone(*signature, container));
}

void LurvanSceneBuildingSystem::SpawnLines(AssemblyCompany& company, int siteIndex, SceneObject& siteContainer, bool) {
    std::vector<ClubSight::Piece> pieces;
    PlanLines(company, *company.GetAssemblySite(siteIndex, true), &siteContainer, pieces);
    for (const ClubSight::Piece& piece : pieces) piece();
}

// A region a piece, and each of its stages another.
void LurvanSceneBuildingSystem::PlanLines(AssemblyCompany& company, AssemblySite& site,
                                          const Ref<SceneObject>& container, std::vector<ClubSight::Piece>& pieces) {
    const Ref<LurvanSceneBuildingSystem> self(this);
    const Ref<AssemblyCompany> owner(&company);
    float offset = 0;
    for (const auto& each : site.GetAssemblyIslands()) {
        if (!each->GetShouldBeVisibleThisRank(company.PrestigeLevel())) break;
        const Ref<AssemblyIsland> island(each.get());
        const auto region = std::make_shared<Ref<AIslandView>>();
        pieces.push_back([=, site = Ref<AssemblySite>(&site)] {
            if (self && owner && site && island && container)
                *region = self->SpawnRegion(*owner, *site, *island, *container, offset);
        });
        for (std::size_t stage = 0; stage < island->AssemblyLines().size(); ++stage) {
            pieces.push_back([=, site = Ref<AssemblySite>(&site)] {
                if (self && owner && site && island && *region)
                    self->SpawnStage(*owner, *site, *island, **region, stage);
            });
        }
        offset += island->TotalIslandDistance();
    }
}

Ref<AIslandView> LurvanSceneBuildingSystem::SpawnRegion(AssemblyCompany& company, AssemblySite& site,
                                                        AssemblyIsland& island, SceneObject& container, float offset) {
    const Ref<AIslandView> original = AssetContainer::GetIslandByType(island.IslandProductionCategoryView);
    if (!original) {
        BridgeLog::LogError(fmt::format("Missing region of type {}", island.IslandProductionCategoryView),
                            LogMessageType::FILELOADING);
        return nullptr;
    }
    const auto region = GetMediatedViewFromPool(&original->Node(), container).As<AIslandView>();
    region->Node().SetLocalPosition({offset, 0, 0});
    region->GetMediator()->SetData(std::make_shared<IslandData>(island, site, company.PrestigeLevel()));
    return region;
}

// One region serves clubs with fewer stages than it has slots, too.
void LurvanSceneBuildingSystem::SpawnStage(AssemblyCompany& company, AssemblySite& site, AssemblyIsland& island,
                                           AIslandView& region, std::size_t index) {
    const Ref<DanceStageView> stageOriginal = Assets().GetDanceStageView(BiomeOf(site));
    const std::vector<Ref<AssemblyLineSlot>> slots = region.AssemblySlots();
    if (!stageOriginal || index >= slots.size() || index >= island.AssemblyLines().size()) return;
    const Ref<View> stage = GetMediatedViewFromPool(&stageOriginal->Node(), slots[index]->Node());
    stage->Node().SetLocalPosition({});
    stage->GetMediator()->SetData(StageDataFor(company, site, *island.AssemblyLines()[index]));
}

// The bar comes first, as the vault lays its path to it.
void LurvanSceneBuildingSystem::SpawnTransport(AssemblyCompany& company, AssemblySite& site, SceneObject& container) {
    const auto barData = std::make_shared<AssemblyTrainMediatorData>(company, site);
    barData->Avatar = AvatarOrNone(&LurvanAssetsSettings::GetBarAvatarEntry, BiomeOf(site));
    const Ref<View> bar = SpawnView(site.GetAssemblyTrain().prefabName, container, barData);

    const auto vaultData = std::make_shared<VaultViewData>(company, site);
    vaultData->Avatar = AvatarOrNone(&LurvanAssetsSettings::GetVaultAvatarEntry, BiomeOf(site));
    vaultData->Bar = bar.As<BarTransportView>();
    SpawnView(site.GetAssemblyCrane().prefabName, container, vaultData);
}
