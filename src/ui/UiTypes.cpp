/*
 * Enters the user interface's types in the type registry it is handed. Boosters, schemes, shared
 * widgets and the HUD bring their own registration functions, and the remaining types are added
 * here one at a time. Nothing is kept or returned; the registry passed by reference is the whole
 * result.
 */
#include "ui/UiTypes.h"

#include "engine/core/reflection/TypeRegistry.h"
#include "ui/binding/BindingSettings.h"
#include "ui/binding/LurvanBindingsConfig.h"
#include "ui/effects/CircularText.h"
#include "ui/effects/LurvanWarpText.h"
#include "ui/effects/PulseScaleAnimation.h"
#include "ui/effects/RotateAnimation.h"
#include "ui/effects/RotateFromCurve.h"
#include "ui/effects/StackedLabel.h"
#include "ui/effects/UIScrollTexture.h"
#include "ui/effects/WarpText.h"
#include "ui/effects/YieldingLabels.h"
#include "ui/hud/HudTypes.h"
#include "ui/hud/boosters/BoosterViewTypes.h"
#include "ui/localization/AdditionalFontsSettings.h"
#include "ui/localization/Localize.h"
#include "ui/localization/LocalizedLabel.h"
#include "ui/localization/PreloadedLocalizations.h"
#include "ui/messages/MessagingSystem.h"
#include "ui/registered/RegisteredElement.h"
#include "ui/registered/RegisteredElementsCollections.h"
#include "ui/registered/WorldBoundsComponent.h"
#include "ui/scheme/SchemeTypes.h"
#include "ui/widgets/SharedWidgetTypes.h"
#include "ui/window/BackButtonSystem.h"
#include "ui/window/CanvasUISystem.h"
#include "ui/window/LayerOverlay.h"
#include "ui/window/UIWindow.h"
#include "ui/window/UIWindowAnimatedElement.h"
#include "ui/window/UIWindowContainer.h"

// A new interface type needs a line here or in one of the four group functions, as nothing is
// found automatically. Types are named as template arguments, so a class that is renamed or
// removed stops the build here instead of silently dropping out.
void RegisterUiTypes(TypeRegistry& types) {
    RegisterBoosterViewTypes(types);
    RegisterSchemeTypes(types);
    types.Add<CircularText>();
    types.Add<LurvanWarpText>();
    types.Add<PulseScaleAnimation>();
    types.Add<RotateAnimation>();
    types.Add<RotateFromCurve>();
    types.Add<StackedLabel>();
    types.Add<UIScrollTexture>();
    types.Add<WarpText>();
    types.Add<YieldingLabels>();
    types.Add<AdditionalFontsSettings>();
    types.Add<Localize>();
    types.Add<LocalizedLabel>();
    types.Add<PreloadedLocalizations>();
    // Several types from here on have no header of their own name above, so an include that looks
    // unused may be the one that declares them.
    types.Add<ColliderWorldBounds>();
    types.Add<DebugStateChange>();
    types.Add<IslandRegisteredElementsCollection>();
    types.Add<MeshBoundsWorldBounds>();
    types.Add<MultiButtonRegisteredElement>();
    types.Add<RectTransformWorldBounds>();
    types.Add<RegisterOnEnable>();
    types.Add<RegisteredElement>();
    types.Add<RegisteredScrollRectView>();
    types.Add<WindowRegisteredElementsCollection>();
    types.Add<WorldPosWorldBounds>();

    types.Add<BindingSettings>();
    types.Add<LurvanBindingsConfig>();
    types.Add<MessagingSystem>();
    types.Add<BackButtonSystem>();
    types.Add<CanvasUISystem>();
    types.Add<LayerOverlay>();
    types.Add<UIWindow>();
    types.Add<UIWindowAnimatedElement>();
    types.Add<UIWindowContainer>();

    RegisterSharedWidgetTypes(types);
    RegisterHudTypes(types);
}
