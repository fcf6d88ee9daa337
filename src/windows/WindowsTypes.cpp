#include "windows/WindowsTypes.h"

#include "engine/core/reflection/TypeRegistry.h"
#include "windows/compensation/CompensationPopup.h"
#include "windows/dialogs/GeneralInfoWindow.h"
#include "windows/dialogs/HudOverlayView.h"
#include "windows/dialogs/YesNoPopup.h"
#include "windows/earnings/DoubleTimeWarpIncomeWindow.h"
#include "windows/earnings/IdleCashWindow.h"
#include "windows/lock/LockView.h"
#include "windows/managers/ManagerFace.h"
#include "windows/managers/slots/ManagerViewElement.h"
#include "windows/managers/slots/ManagerWindowElement.h"
#include "windows/rateus/RateUsPopup.h"
#include "windows/settings/LanguageWindow.h"
#include "windows/settings/LicenseWindow.h"
#include "windows/settings/SettingsDropdown.h"
#include "windows/settings/SettingsWindow.h"
#include "windows/settings/WarningWindow.h"
#include "windows/startup/GameDidYouKnowTipElement.h"
#include "windows/startup/LoadingSplash.h"
#include "windows/startup/UpdateWindow.h"
#include "windows/timewarp/TimeWarpBlurAnimationWindow.h"
#include "windows/toast/MessageToastWindow.h"

void RegisterWindowsTypes(TypeRegistry& types) {
    types.Add<GeneralInfoWindow>();
    types.Add<HudOverlayView>();
    types.Add<GameDidYouKnowTipElement>();
    types.Add<LoadingSplash>();
    types.Add<UpdateWindow>();
    types.Add<YesNoPopup>();
    types.Add<IdleCashWindow>();
    types.Add<LurvanIdleCashWindow>();
    types.Add<DoubleTimeWarpIncomeWindow>();
    types.Add<SettingsWindow>();
    types.Add<SettingsButtonElement>();
    types.Add<SettingsButtonSwapElement>();
    types.Add<SettingsSwapToggleElement>();
    types.Add<SettingsToggleElement>();
    types.Add<SettingsSliderElement>();
    types.Add<SettingsLabelElement>();
    types.Add<SettingsLabelValueElement>();
    types.Add<SettingsDropdown>();
    types.Add<SettingsDropdownButton>();
    types.Add<LanguageWindow>();
    types.Add<LanguageButton>();
    types.Add<LicenseWindow>();
    types.Add<WarningWindow>();
    types.Add<RateUsPopup>();
    types.Add<RateUsStarsAnimation>();
    types.Add<RateUsSystem>();

    types.Add<MessageToastWindow>();
    types.Add<TimeWarpBlurAnimationWindow>();
    types.Add<ManagerFace>();
    types.Add<ProgressBar>();
    types.Add<ManagerViewElement>();
    types.Add<AvailableManagerWindowElement>();
    types.Add<UnlockedManagerWindowElement>();
    types.Add<LockedManagerWindowElement>();
    types.Add<CompensationPopup>();
    types.Add<LockView>();
}
