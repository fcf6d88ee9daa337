#include "world/ClubTypes.h"

#include "engine/core/reflection/TypeRegistry.h"
#include "world/biome/BiomeComponent.h"
#include "world/buildings/BuildingAnchors.h"
#include "world/figures/AnimationClips.h"
#include "world/figures/BartenderView.h"
#include "world/figures/BodyguardAnimator.h"
#include "world/figures/StageClientView.h"
#include "world/figures/StageDancerAnimator.h"
#include "world/figures/StageDancerView.h"
#include "world/stage/StagePodiumLine.h"

void RegisterClubTypes(TypeRegistry& types) {
    types.Add<BgFloorPlane>();
    types.Add<HostessView>();
    types.Add<DanceStageAnchors>();
    types.Add<BarAnchors>();
    types.Add<VaultAnchors>();
    types.Add<AnimationClips>();
    types.Add<BartenderView>();
    types.Add<BodyguardAnimator>();
    types.Add<StageClientView>();
    types.Add<StageDancerAnimator>();
    types.Add<StageDancerView>();
    types.Add<StagePodiumLine>();
}
