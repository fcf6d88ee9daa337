/*
 * Enters the scheme elements that can be created, and the slot settings, in the registry it is
 * given.
 */
#include "ui/scheme/SchemeTypes.h"

#include "engine/core/reflection/TypeRegistry.h"
#include "ui/scheme/DynamicElements.h"
#include "ui/scheme/UISchemesEditorSettings.h"

void RegisterSchemeTypes(TypeRegistry& types) {
    types.Add<DynamicImageColor>();
    types.Add<DynamicTMPColor>();
    types.Add<DynamicSprite>();
    types.Add<DynamicTMPMaterial>();
    types.Add<DynamicTMPSpriteAsset>();
    types.Add<DynamicMaterial>();
    types.Add<DynamicActive>();
    types.Add<DynamicParticle>();
    // DynamicSpriteChoice is not added: it leaves UpdateElement pure, so no object of it can
    // exist.
    types.Add<DynamicSpriteRandom>();
    types.Add<DynamicSpriteSelect>();
    types.Add<UISchemesEditorSettings>();
}
