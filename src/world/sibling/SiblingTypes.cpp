/*
 * Enters the component types of the sibling layer in the type registry, in one call that takes the
 * registry from outside and keeps no state of its own. A new component of this layer needs its own
 * line here to be registered with the others.
 */
#include "world/sibling/SiblingTypes.h"

#include "engine/core/reflection/TypeRegistry.h"
#include "world/sibling/BuildingVisualsAnimation.h"
#include "world/sibling/FieldLineShowcase.h"
#include "world/sibling/FieldView.h"
#include "world/sibling/HarvesterView.h"
#include "world/sibling/HarvestingDustFX.h"
#include "world/sibling/MarrokView.h"
#include "world/sibling/ProgressAnimation.h"
#include "world/sibling/SiblingBuildingVisuals.h"
#include "world/sibling/StagePodiumLine.h"
#include "world/sibling/TractorWheels.h"
#include "world/sibling/WheatGrainFlowFX.h"

using namespace MarrokScripts::View;

void RegisterSiblingTypes(TypeRegistry& types) {
    types.Add<MarrokView>();
    types.Add<FieldView>();
    types.Add<FieldLineShowcase>();
    types.Add<HarvesterView>();
    // The abstract AProgressAnimation is left out, since it cannot be created; its concrete kinds
    // are added one by one.
    types.Add<CombineElementRotationAnimation>();
    types.Add<LargeGrainCombineHeaderAnimation>();
    types.Add<WheelAnimation>();
    types.Add<WheatGrainFlowFX>();
    types.Add<TractorWheels>();
    types.Add<HarvestingDustFX>();
    types.Add<BuildingVisualsAnimation>();
    types.Add<BarnProducts>();
    types.Add<BarnBuildingVisuals>();
    types.Add<ShopBuildingVisuals>();
    types.Add<StagePodiumLine>();
    types.Add<TractorCurrencyLabelPoint>();
}
