/*
 * Enters decoration, quality, shop and lighting classes in the caller's TypeRegistry, then
 * registers four of them with Systems as well. The type registrations come first as one block and
 * the system registrations follow, so a system class appears in both blocks. None of the types
 * here is also in RegisterClubTypes, which RegisterWorldTypes runs just before on the same
 * registry.
 */
#include "world/SceneryTypes.h"

#include "engine/core/reflection/TypeRegistry.h"
#include "ui/effects/WindowDecor.h"
#include "world/decor/CameraFade.h"
#include "world/decor/DecorLoops.h"
#include "world/decor/DecorProps.h"
#include "world/decor/FitWorldSpaceCanvasToScreen.h"
#include "world/input/CameraSetupGui.h"
#include "world/quality/GameQualitySettings.h"
#include "world/quality/MarrokQualitySystem.h"
#include "world/quality/RenderMeshInstanced.h"
#include "world/quality/TieredRenderingData.h"
#include "world/shop/FieldMarkers.h"
#include "world/shop/ShopSlider.h"
#include "world/shop/ShopWalkers.h"
#include "world/shop/SimpleLineMesh.h"
#include "world/theme/DummySystems.h"
#include "world/theme/GameLighting.h"

void RegisterSceneryTypes(TypeRegistry& types) {
    types.Add<RandomSprite>();
    types.Add<ClaimAirdropDiscoBall>();
    types.Add<HudBackground>();
    types.Add<CameraFade>();
    types.Add<SparkStarAnimation>();
    types.Add<SparkStarAnimationLegacy>();
    types.Add<BlinkAnimation>();
    types.Add<BallGlowAnimation>();
    types.Add<RaysAnimation>();
    types.Add<AirdropChestSwing>();
    types.Add<DiscoBallAnimation>();
    types.Add<WindTurbineView>();
    types.Add<MarrokSign>();
    types.Add<ManagerIdleAnimation>();
    types.Add<DebugDisable>();
    types.Add<FitWorldSpaceCanvasToScreen>();
    types.Add<CameraSetupGui>();
    types.Add<GameQualitySettings>();
    // QualitySystem is added as a type only, while MarrokQualitySystem is also registered with
    // Systems at the end.
    types.Add<QualitySystem>();
    types.Add<MarrokQualitySystem>();
    types.Add<ZizoVuru::Performance::RenderMeshInstanced>();
    types.Add<ZizoVuru::Performance::TieredRenderingData>();
    types.Add<MarrokBackgroundEnvironment>();
    types.Add<MarrokLineSlot>();
    types.Add<PlantsVisuals>();
    types.Add<PlantView>();
    types.Add<MarrokProductionTypeVisuals>();
    types.Add<ShopSlider>();
    types.Add<ShopHumanAnimation>();
    types.Add<ShopWorkerAnimation>();
    types.Add<ShopBarnPathPoint>();
    types.Add<SimpleLineMesh>();
    types.Add<DummyAvatarSystem>();
    types.Add<DummyEventOfferRenderSystem>();
    types.Add<DummyWaterSystem>();
    // The class has the same name as its innermost namespace, so the name has to be written twice
    // to reach the class.
    types.Add<ZizoVuru::GameLighting::GameLighting>();
    types.Add<ZizoVuru::GameLighting::LightingData>();

    // By this point the Adds above have put all four classes in the registry. The order here
    // differs from the order of those Adds, so match the two blocks by name and not by position
    // when adding or removing a system.
    Systems::RegisterSystemType<DummyWaterSystem>();
    Systems::RegisterSystemType<MarrokQualitySystem>();
    Systems::RegisterSystemType<DummyEventOfferRenderSystem>();
    Systems::RegisterSystemType<DummyAvatarSystem>();
}
