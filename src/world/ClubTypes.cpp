/*
 * Enters the classes a club is made of in the TypeRegistry that the caller passes in, from bar,
 * stage and vault to islands, trains and floaters. The body is one straight run of calls with no
 * condition and no result to check, so a class is in or out purely by having its line here.
 * Besides filling the registry, it makes one registration with Systems, an effect that reaches
 * past the registry argument. RegisterWorldTypes calls it before the scenery and sibling lists.
 */
#include "world/ClubTypes.h"

#include "engine/core/reflection/TypeRegistry.h"
#include "framework/systems/Systems.h"
#include "world/assets/AssetBundleModelSource.h"
#include "world/assets/AssetContainer.h"
#include "world/bar/BarTransportView.h"
#include "world/bar/TractorLoadingVisuals.h"
#include "world/biome/BiomeComponent.h"
#include "world/biome/LurvanAssetsSettings.h"
#include "world/biome/LurvanSceneBuildingSystem.h"
#include "world/biome/ProductionTypeVisualSettings.h"
#include "world/buildings/BarVisuals.h"
#include "world/buildings/BuildingAnchors.h"
#include "world/buildings/BuildingVisualsAnimation.h"
#include "world/buildings/DanceStageVisuals.h"
#include "world/buildings/FactoryBuildingVisuals.h"
#include "world/buildings/VaultVisuals.h"
#include "world/elements/AAsemblyUnitView.h"
#include "world/elements/KeepInSight.h"
#include "world/elements/LineShadow.h"
#include "world/elements/RaycastDispatcherLog.h"
#include "world/elements/ScaleWhenSelected.h"
#include "world/figures/AnimationClips.h"
#include "world/figures/BartenderView.h"
#include "world/figures/BodyguardAnimator.h"
#include "world/figures/ManagerSkinSetter.h"
#include "world/figures/PropsHolder.h"
#include "world/figures/StageClientView.h"
#include "world/figures/StageDancerAnimator.h"
#include "world/figures/StageDancerView.h"
#include "world/floaters/LurvanCurrencyFloater.h"
#include "world/floaters/RisingCurrencyFloater.h"
#include "world/props/CargoLabel.h"
#include "world/props/LeveledProps.h"
#include "world/props/PlaceInCircle.h"
#include "world/props/RendererableVisibilityComponent.h"
#include "world/region/AssemblyLineSlot.h"
#include "world/region/BiomeRegionView.h"
#include "world/region/ClubSight.h"
#include "world/region/IslandDetailsContainer.h"
#include "world/region/IslandView.h"
#include "world/region/IslandViewVariant.h"
#include "world/stage/DanceStageHandPointer.h"
#include "world/stage/DanceStageTimer.h"
#include "world/stage/DanceStageView.h"
#include "world/stage/StagePodiumLine.h"
#include "world/stage/TableMoney.h"
#include "world/stage/UnlockDanceStageButton.h"
#include "world/theme/ThemeSettings.h"
#include "world/train/AssemblyTrainView.h"
#include "world/train/TrainCartView.h"
#include "world/train/TrainContainerLoadingVisuals.h"
#include "world/vault/VaultAnimation.h"
#include "world/vault/VaultBarPath.h"
#include "world/vault/VaultProgressSlider.h"
#include "world/vault/VaultView.h"

void RegisterClubTypes(TypeRegistry& types) {
    types.Add<BarTransportView>();
    types.Add<TractorCurrencyLabelPoint>();
    types.Add<TractorLoadingVisuals>();
    // Neither BgFloorPlane nor HostessView has an include named after it; both arrive through a
    // header with another name.
    types.Add<BgFloorPlane>();
    types.Add<HostessView>();
    types.Add<LurvanAssetsSettings>();
    types.Add<LurvanSceneBuildingSystem>();
    // The one class in this list that is registered twice over, in the type registry and with
    // Systems. The calls go to different places, so neither stands in for the other, and removing
    // or renaming the system means changing both lines.
    Systems::RegisterSystemType<LurvanSceneBuildingSystem>();
    types.Add<LurvanProductionTypeVisuals>();
    types.Add<ProductionTypeVisualSettings>();
    types.Add<BarVisuals>();
    // The anchors for stage, bar and vault are three separate classes, each with its own Add;
    // adding one does not bring in the others.
    types.Add<DanceStageAnchors>();
    types.Add<BarAnchors>();
    types.Add<VaultAnchors>();
    types.Add<BuildingVisualsAnimation>();
    types.Add<DanceStageVisuals>();
    types.Add<DanceStageVisualsAnimation>();
    types.Add<FactoryBuildingVisuals>();
    types.Add<VaultVisuals>();
    types.Add<RaycastDispatcherAssemblyUnitProxy>();
    types.Add<KeepInSight>();
    types.Add<LineShadow>();
    types.Add<RaycastDispatcherLog>();
    types.Add<ScaleWhenSelected>();
    types.Add<AnimationClips>();
    types.Add<BartenderView>();
    types.Add<BodyguardAnimator>();
    types.Add<ManagerSkinSetter>();
    types.Add<PropsHolder>();
    types.Add<StageClientView>();
    types.Add<StageDancerAnimator>();
    types.Add<StageDancerView>();
    types.Add<LurvanCurrencyFloater>();
    types.Add<CurrencyFloaterLineVault>();
    types.Add<CurrencyFloaterShipCargo>();
    types.Add<CargoLabel>();
    types.Add<LeveledProps>();
    types.Add<PlaceInCircle>();
    types.Add<RendererableVisibilityComponent>();
    types.Add<VisibilityBox>();
    types.Add<ClubSight>();
    types.Add<AssemblyLineSlot>();
    types.Add<DanceStageSlot>();
    types.Add<BiomeRegionView>();
    types.Add<IslandDetailViewElement>();
    types.Add<IslandDetailsContainer>();
    types.Add<IslandView>();
    types.Add<IslandViewVariant>();
    types.Add<DanceStageHandPointer>();
    types.Add<DanceStageTimer>();
    types.Add<DanceStageView>();
    types.Add<StagePodiumLine>();
    types.Add<TableMoney>();
    types.Add<UnlockDanceStageButton>();
    types.Add<AssemblyTrainView>();
    types.Add<TrainCartView>();
    types.Add<TrainContainerLoadingVisuals>();
    types.Add<VaultAnimation>();
    types.Add<VaultBarPathPoint>();
    types.Add<VaultBarPath>();
    types.Add<VaultProgressSlider>();
    types.Add<VaultView>();
    // AssetBundleModelSource loads through AssetLoadingSystem, which is added in
    // RegisterWorldTypes along with AssetBundleSettings. Calling RegisterClubTypes by itself
    // therefore adds neither of those two.
    types.Add<AssetBundleModelSource>();
    // The container's nested Region record has a DESCRIBE block of its own but no Add in this
    // list.
    types.Add<AssetContainer>();
    types.Add<ThemeSettings>();
}
