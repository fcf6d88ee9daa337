#include "world/SceneryTypes.h"

#include "engine/core/reflection/TypeRegistry.h"
#include "ui/effects/WindowDecor.h"
#include "world/decor/CameraFade.h"
#include "world/decor/DecorLoops.h"
#include "world/input/CameraSetupGui.h"
#include "world/quality/GameQualitySettings.h"
#include "world/quality/MarrokQualitySystem.h"
#include "world/quality/RenderMeshInstanced.h"
#include "world/quality/TieredRenderingData.h"
#include "world/theme/DummySystems.h"
#include "world/theme/GameLighting.h"

void RegisterSceneryTypes(TypeRegistry& types) {
    types.Add<RandomSprite>();
    types.Add<ClaimAirdropDiscoBall>();
    types.Add<HudBackground>();
    types.Add<CameraFade>();
    types.Add<AirdropChestSwing>();
    types.Add<CameraSetupGui>();
    types.Add<GameQualitySettings>();
    types.Add<QualitySystem>();
    types.Add<MarrokQualitySystem>();
    types.Add<ZizoVuru::Performance::RenderMeshInstanced>();
    types.Add<ZizoVuru::Performance::TieredRenderingData>();
    types.Add<DummyAvatarSystem>();
    types.Add<DummyEventOfferRenderSystem>();
    types.Add<DummyWaterSystem>();
    types.Add<ZizoVuru::GameLighting::GameLighting>();
    types.Add<ZizoVuru::GameLighting::LightingData>();

    Systems::RegisterSystemType<DummyWaterSystem>();
    Systems::RegisterSystemType<MarrokQualitySystem>();
    Systems::RegisterSystemType<DummyEventOfferRenderSystem>();
    Systems::RegisterSystemType<DummyAvatarSystem>();
}
