#include "windows/WindowsTypes.h"

#include "engine/core/reflection/TypeRegistry.h"
#include "windows/dialogs/GeneralInfoWindow.h"
#include "windows/dialogs/HudOverlayView.h"
#include "windows/dialogs/YesNoPopup.h"
#include "windows/startup/GameDidYouKnowTipElement.h"
#include "windows/startup/LoadingSplash.h"
#include "windows/startup/UpdateWindow.h"

void RegisterWindowsTypes(TypeRegistry& types) {
    types.Add<GeneralInfoWindow>();
    types.Add<HudOverlayView>();
    types.Add<GameDidYouKnowTipElement>();
    types.Add<LoadingSplash>();
    types.Add<UpdateWindow>();
    types.Add<YesNoPopup>();
}
