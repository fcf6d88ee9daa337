#include "windows/WindowsTypes.h"

#include "engine/core/reflection/TypeRegistry.h"
#include "windows/dialogs/GeneralInfoWindow.h"
#include "windows/dialogs/HudOverlayView.h"
#include "windows/dialogs/YesNoPopup.h"

void RegisterWindowsTypes(TypeRegistry& types) {
    types.Add<GeneralInfoWindow>();
    types.Add<HudOverlayView>();
    types.Add<YesNoPopup>();
}
