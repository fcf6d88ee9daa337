/*
 * Fills the part of the binding table that is the same for whatever theme is set.
 * BindingSettings::MediatorBinder calls it after the theme's Bootstrap, with the binder that both
 * share. Each chain starts a row keyed by the exact view class and then adds a mediator type to
 * it. No mediator is created here: MediationBinder::Trigger does that when a view of that class
 * registers. Trigger silently passes over a view class with no row, so a new window needs one to
 * get its mediator.
 */
#include "tutorial/overlay/TutorialMessage.h"
#include "tutorial/overlay/TutorialWindow.h"
#include "ui/binding/BindingSettings.h"
#include "ui/binding/MediationBinder.h"
#include "ui/hud/bottom/BottomHud.h"
#include "ui/hud/bottom/BottomHudMediator.h"
#include "ui/hud/top/TopHudMediator.h"
#include "windows/ads/AdWindowTypes.h"
#include "windows/codes/CodeWindowTypes.h"
#include "windows/compensation/CompensationPopupMediator.h"
#include "windows/dialogs/GeneralInfoWindow.h"
#include "windows/dialogs/GeneralInfoWindowMediator.h"
#include "windows/dialogs/HudOverlayMediator.h"
#include "windows/dialogs/HudOverlayView.h"
#include "windows/dialogs/PromptWindowMediator.h"
#include "windows/dialogs/YesNoPopup.h"
#include "windows/dialogs/YesNoPopupMediator.h"
#include "windows/earnings/DoubleTimeWarpIncomeMediator.h"
#include "windows/earnings/IdleCashWindowMediator.h"
#include "windows/events/EventWindowTypes.h"
#include "windows/managers/ExchangeCurrencyPopup.h"
#include "windows/managers/details/ManagerDetailsWindows.h"
#include "windows/managers/list/ManagersWindowMediator.h"
#include "windows/objectives/ObjectiveDetailsWindowMediator.h"
#include "windows/production/AssemblyLineWindow.h"
#include "windows/production/AssemblyLineWindowMediator.h"
#include "windows/production/AssemblyTransportWindow.h"
#include "windows/production/AssemblyTransportWindowMediators.h"
#include "windows/production/overview/OverviewWindow.h"
#include "windows/production/overview/OverviewWindowMediator.h"
#include "windows/rank/RankConfirmWindowMediator.h"
#include "windows/rank/RankWindowMediator.h"
#include "windows/rateus/RateUsPopup.h"
#include "windows/rewards/RewardWindowTypes.h"
#include "windows/save/SaveConflictWindow.h"
#include "windows/season/SeasonWindowTypes.h"
#include "windows/settings/LanguageWindow.h"
#include "windows/settings/LicenseWindow.h"
#include "windows/settings/SettingsWindowMediator.h"
#include "windows/settings/WarningWindow.h"
#include "windows/startup/IDFAWindowMediator.h"
#include "windows/startup/LoadingSplashMediator.h"
#include "windows/startup/UpdateWindowMediator.h"
#include "windows/store/StoreWindowTypes.h"
#include "windows/timewarp/TimeWarpBlurAnimationMediator.h"
#include "windows/toast/MessageToastMediator.h"
#include "windows/wheel/WheelWindowTypes.h"
#include "world/region/IslandMediator.h"
#include "world/region/IslandView.h"
#include "world/train/AssemblyTrainMediator.h"
#include "world/train/AssemblyTrainView.h"

// A view class may be bound once across this method, the helpers it calls and the theme's
// Bootstrap. A second BindView for the same class is accepted here, but from then on GetBinding
// throws, for unrelated views too. The order of the rows has no effect on lookup.
void BindingSettings::BindCommonViews(MediationBinder& binder) {
    BindAdWindows(binder);
    BindStoreWindows(binder);
    BindWheelWindows(binder);
    // ToAbstraction stores nothing: it is a compile-time check that the view derives from the
    // interface, so a row does the same at run time with or without it.
    binder.BindView<BottomHud>().ToAbstraction<IBottomHud>().ToMediator<BottomHudMediator>();
    binder.BindView<AssemblyCraneWindow>()
        .ToAbstraction<IAssemblyCraneWindow>()
        .ToMediator<AssemblyCraneWindowMediator>();
    binder.BindView<AssemblyLineWindow>().ToAbstraction<IAssemblyLineWindow>().ToMediator<AssemblyLineWindowMediator>();
    binder.BindView<AssemblyTrainWindow>()
        .ToAbstraction<IAssemblyTrainWindow>()
        .ToMediator<AssemblyTrainWindowMediator>();
    binder.BindView<OverviewWindow>().ToAbstraction<IOverviewWindow>().ToMediator<OverviewWindowMediator>();
    BindEventWindows(binder);
    BindCodeWindows(binder);
    BindSeasonWindows(binder);
    BindRewardWindows(binder);
    // Without ToAbstraction nothing compares the view with what its mediator expects while
    // compiling. For a class built on the Mediator template a mismatch shows at run time, as an
    // empty _typedView after the dynamic_cast in PreRegister.
    binder.BindView<CompensationPopup>().ToMediator<CompensationPopupMediator>();
    binder.BindView<GeneralInfoWindow>().ToAbstraction<IGeneralInfoWindow>().ToMediator<GeneralInfoWindowMediator>();
    binder.BindView<TopHudView>().ToAbstraction<ITopHudView>().ToMediator<TopHudMediator>();
    binder.BindView<ObjectiveDetailsWindow>()
        .ToAbstraction<IObjectiveDetailsWindow>()
        .ToMediator<ObjectiveDetailsWindowMediator>();
    binder.BindView<RankWindow>().ToAbstraction<IRankWindow>().ToMediator<RankWindowMediator>();
    binder.BindView<RankConfirmWindow>().ToAbstraction<IRankConfirmWindow>().ToMediator<RankConfirmWindowMediator>();
    binder.BindView<HudOverlayView>().ToMediator<HudOverlayMediator>();
    binder.BindView<LoadingSplash>().ToMediator<LoadingSplashMediator>();
    binder.BindView<TutorialMessage>().ToAbstraction<ITutorialMessage>().ToMediator<TutorialMessageMediator>();
    binder.BindView<TutorialWindow>().ToAbstraction<ITutorialWindow>().ToMediator<TutorialWindowMediator>();
    binder.BindView<UpdateWindow>().ToMediator<UpdateWindowMediator>();
    binder.BindView<IDFAWindow>().ToMediator<IDFAWindowMediator>();
    binder.BindView<YesNoPopup>().ToMediator<YesNoPopupMediator>();
    binder.BindView<PromptWindow>().ToMediator<PromptWindowMediator>();
    binder.BindView<AssemblyTrainView>().ToAbstraction<IAssemblyTrainView>().ToMediator<AssemblyTrainMediator>();
    // World views share the table with the windows. The night club theme binds its BiomeRegionView
    // to this same IslandMediator, so AIslandView is the part that both views are sure to have in
    // common.
    binder.BindView<IslandView>().ToAbstraction<AIslandView>().ToMediator<IslandMediator>();
    binder.BindView<IdleCashWindow>().ToMediator<IdleCashWindowMediator>();
    binder.BindView<DoubleTimeWarpIncomeWindow>().ToMediator<DoubleTimeWarpIncomeMediator>();
    binder.BindView<SettingsWindow>().ToMediator<SettingsWindowMediator>();
    binder.BindView<LanguageWindow>().ToMediator<LanguageWindowMediator>();
    binder.BindView<LicenseWindow>().ToMediator<LicenseWindowMediator>();
    binder.BindView<WarningWindow>().ToMediator<WarningWindowMediator>();
    binder.BindView<SaveConflictWindow>().ToMediator<SaveConflictWindowMediator>();
    // WarningWindowMediator serves two views. That is no conflict, since only the view is the key.
    // SaveConflictWarningWindow would need this row even if it derived from WarningWindow, because
    // typeid gives the exact class.
    binder.BindView<SaveConflictWarningWindow>().ToMediator<WarningWindowMediator>();
    binder.BindView<RateUsPopup>().ToMediator<RateUsPopupMediator>();

    binder.BindView<MessageToastWindow>().ToAbstraction<IMessageToast>().ToMediator<MessageToastMediator>();
    binder.BindView<TimeWarpBlurAnimationWindow>().ToMediator<TimeWarpBlurAnimationMediator>();
    binder.BindView<ManagersWindow>().ToMediator<ManagersWindowMediator>();
    binder.BindView<ManagerDetailsWindow>().ToMediator<ManagerDetailsWindowMediator>();
    // The two manager details windows share a mediator in the same way, and the night club theme
    // adds another view for it.
    binder.BindView<ManagerDetailsFullscreenWindow>().ToMediator<ManagerDetailsWindowMediator>();
    binder.BindView<ExchangeCurrencyPopup>().ToMediator<ExchangeCurrencyMediator>();
}
