/*
 * Adds the concrete booster views and the popup lamp to the type registry. The line boost's A, B
 * and C variants are added, but not the ActiveBoosterViewLineBoost they share.
 */
#include "ui/hud/boosters/BoosterViewTypes.h"

#include "engine/core/reflection/TypeRegistry.h"
#include "ui/hud/boosters/ActiveBoosterViewAd.h"
#include "ui/hud/boosters/ActiveBoosterViewHud.h"
#include "ui/hud/boosters/ActiveBoosterViewLights.h"
#include "ui/hud/boosters/ActiveBoosterViewLineBoost.h"

// A new view class needs its own line here to be in the registry; deriving from a registered one
// adds nothing.
void RegisterBoosterViewTypes(TypeRegistry& types) {
    types.Add<ActiveBoosterViewAd>();
    types.Add<ActiveBoosterViewHud>();
    types.Add<ActiveBoosterViewLights>();
    types.Add<ActiveBoosterViewLineBoostA>();
    types.Add<ActiveBoosterViewLineBoostB>();
    types.Add<ActiveBoosterViewLineBoostC>();
    types.Add<AdBoostPopupLight>();
    types.Add<BlinkingActiveBoosterViewHud>();
    types.Add<LurvanActiveBooster>();
    types.Add<LurvanActiveBoosterViewLights>();
    types.Add<LurvanActiveBoosterViewLineBoostA>();
}
