#include "windows/WindowsTypes.h"

#include "engine/core/reflection/TypeRegistry.h"
#include "windows/ads/AdWindowTypes.h"
#include "windows/chest/ChestAnimation.h"
#include "windows/chest/ChestAnimationRewardIcon.h"
#include "windows/chest/ChestRewardAnimation.h"
#include "windows/chest/ChestSummaryElement.h"
#include "windows/chest/EventRankUpPanel.h"
#include "windows/chest/ObjectDetails.h"
#include "windows/chest/ObjectivePanel.h"
#include "windows/chest/RewardVisualsComponent.h"
#include "windows/codes/CodeWindowTypes.h"
#include "windows/compensation/CompensationPopup.h"
#include "windows/dialogs/GeneralInfoWindow.h"
#include "windows/dialogs/HudOverlayView.h"
#include "windows/dialogs/PromptWindow.h"
#include "windows/dialogs/YesNoPopup.h"
#include "windows/earnings/DoubleTimeWarpIncomeWindow.h"
#include "windows/earnings/IdleCashWindow.h"
#include "windows/events/EventWindowTypes.h"
#include "windows/lock/LockView.h"
#include "windows/managers/ExchangeCurrencyPopup.h"
#include "windows/managers/ManagerFace.h"
#include "windows/managers/details/CardProgressPanel.h"
#include "windows/managers/details/ManagerAnimation.h"
#include "windows/managers/details/ManagerDetailsPanel.h"
#include "windows/managers/details/ManagerDetailsWindows.h"
#include "windows/managers/list/ManagerCards.h"
#include "windows/managers/list/ManagersWindow.h"
#include "windows/managers/list/ScrollRectPoolableContent.h"
#include "windows/managers/slots/ManagerViewElement.h"
#include "windows/managers/slots/ManagerWindowElement.h"
#include "windows/objectives/LurvanObjectivePanel.h"
#include "windows/objectives/ObjectiveDetailsWindow.h"
#include "windows/production/ProductionWindowTypes.h"
#include "windows/rank/LurvanRankUpAnimation.h"
#include "windows/rank/RankConfirmWindow.h"
#include "windows/rank/RankWindow.h"
#include "windows/rateus/RateUsPopup.h"
#include "windows/rewards/RewardWindowTypes.h"
#include "windows/save/SaveConflictWindow.h"
#include "windows/season/SeasonWindowTypes.h"
#include "windows/settings/LanguageWindow.h"
#include "windows/settings/LicenseWindow.h"
#include "windows/settings/SettingsDropdown.h"
#include "windows/settings/SettingsWindow.h"
#include "windows/settings/WarningWindow.h"
#include "windows/startup/GameDidYouKnowTipElement.h"
#include "windows/startup/IDFAWindow.h"
#include "windows/startup/LoadingSplash.h"
#include "windows/startup/UpdateWindow.h"
#include "windows/store/StoreWindowTypes.h"
#include "windows/timewarp/TimeWarpBlurAnimationWindow.h"
#include "windows/toast/MessageToastWindow.h"
#include "windows/wheel/WheelWindowTypes.h"

void RegisterWindowsTypes(TypeRegistry& types) {
    RegisterAdWindowTypes(types);
    RegisterStoreWindowTypes(types);
    RegisterProductionWindowTypes(types);
    RegisterEventWindowTypes(types);
    RegisterCodeWindowTypes(types);
    RegisterSeasonWindowTypes(types);
    RegisterRewardWindowTypes(types);
    RegisterWheelWindowTypes(types);
    types.Add<GeneralInfoWindow>();
    types.Add<HudOverlayView>();
    types.Add<ObjectiveDetailsWindow>();
    types.Add<LurvanObjectiveDetailsWindow>();
    types.Add<LurvanObjectivePanel>();
    types.Add<RankWindow>();
    types.Add<LurvanRankUpAnimation>();
    types.Add<RankConfirmWindow>();
    types.Add<LurvanRankConfirmWindow>();
    types.Add<GameDidYouKnowTipElement>();
    types.Add<LoadingSplash>();
    types.Add<UpdateWindow>();
    types.Add<IDFAWindow>();
    types.Add<YesNoPopup>();
    types.Add<PromptWindow>();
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
    types.Add<SaveConflictWindow>();
    types.Add<SaveConflictWarningWindow>();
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
    types.Add<AvailableManagerElement>();
    types.Add<LurvanAvailableManagerElement>();
    types.Add<ScrollRectPoolableContent>();
    types.Add<ManagersWindow>();
    types.Add<CardProgressPanel>();
    types.Add<ManagerDetailsPanel>();
    types.Add<LurvanManagerDetailsStore>();
    types.Add<ManagerDetailsFullscreenWindow>();
    types.Add<LurvanManagerDetailsFullscreenWindow>();
    types.Add<ManagerDetailsWindow>();
    types.Add<ManagerAnimation>();
    types.Add<LurvanManagerAnimation>();
    types.Add<ExchangeCurrencyPopup>();

    types.Add<ChestAnimation>();
    types.Add<LurvanChestAnimation>();
    types.Add<ChestAnimationRewardIcon>();
    types.Add<ChestRewardAnimation>();
    types.Add<ChestSummaryElement>();
    types.Add<EventRankUpPanel>();
    types.Add<RankUpAnimationCanScaleAboveOne>();
    types.Add<ObjectDetails>();
    types.Add<ObjectivePanel>();
    types.Add<RewardVisualsComponent>();
    types.Add<LurvanRewardVisualsComponent>();
}
