/*
 * Adds the night club theme's rows to the binding table and names the enum for its category looks.
 * BindingSettings runs Bootstrap before the common rows, on the same binder, so a view class bound
 * here must not be bound in BindCommonViews as well, or lookups throw. Themed versions of common
 * windows go to the common mediators, while the stage, bar and vault views have mediators of their
 * own.
 */
#include "ui/binding/LurvanBindingsConfig.h"

#include "engine/core/reflection/Describe.h"
#include "tutorial/overlay/TutorialNewLurvanPopup.h"
#include "ui/binding/MediationBinder.h"
#include "ui/hud/bottom/BottomHudMediator.h"
#include "ui/hud/bottom/LurvanBottomHud.h"
#include "windows/earnings/IdleCashWindowMediator.h"
#include "windows/managers/details/ManagerDetailsWindows.h"
#include "windows/objectives/ObjectiveDetailsWindowMediator.h"
#include "windows/production/AssemblyLineWindowMediator.h"
#include "windows/production/AssemblyTransportWindowMediators.h"
#include "windows/production/LurvanAssemblyWindows.h"
#include "windows/rank/RankConfirmWindowMediator.h"
#include "world/bar/BarTransportView.h"
#include "world/bar/BarTransportViewMediator.h"
#include "world/region/BiomeRegionView.h"
#include "world/region/IslandMediator.h"
#include "world/stage/DanceStageView.h"
#include "world/stage/DanceStageViewMediator.h"
#include "world/vault/VaultView.h"
#include "world/vault/VaultViewMediator.h"

DESCRIBE(LurvanBindingsConfig) { type.Base<AbstractBindingsConfig>(); }

const EnumType& LurvanBindingsConfig::ProductionCategoryVisualsEnumType() const {
    return Enum::TypeOf<BiomeCategoryEnum>();
}

void LurvanBindingsConfig::Bootstrap(MediationBinder& binder) const {
    // A view is matched by its exact class, so each themed one has a row even where its base has.
    binder.BindView<BiomeRegionView>().ToAbstraction<AIslandView>().ToMediator<IslandMediator>();
    binder.BindView<DanceStageView>().ToMediator<DanceStageViewMediator>();
    // The common AssemblyTrainView is bound with this same interface, but the bar gets its own
    // mediator in place of AssemblyTrainMediator.
    binder.BindView<BarTransportView>().ToAbstraction<IAssemblyTrainView>().ToMediator<BarTransportViewMediator>();
    binder.BindView<VaultView>().ToAbstraction<IAssemblyCraneView>().ToMediator<VaultViewMediator>();
    binder.BindView<LurvanObjectiveDetailsWindow>()
        .ToAbstraction<IObjectiveDetailsWindow>()
        .ToMediator<ObjectiveDetailsWindowMediator>();
    binder.BindView<LurvanRankConfirmWindow>()
        .ToAbstraction<IRankConfirmWindow>()
        .ToMediator<RankConfirmWindowMediator>();
    binder.BindView<TutorialNewLurvanPopup>().ToMediator<TutorialNewLurvanPopupMediator>();
    binder.BindView<LurvanIdleCashWindow>().ToMediator<IdleCashWindowMediator>();
    binder.BindView<LurvanManagerDetailsFullscreenWindow>().ToMediator<ManagerDetailsWindowMediator>();
    // The common rows for these windows also name an interface. Leaving it out changes nothing at
    // run time, since ToAbstraction only checks the types while compiling.
    binder.BindView<LurvanAssemblyLineWindow>().ToMediator<AssemblyLineWindowMediator>();
    binder.BindView<LurvanAssemblyTrainWindow>().ToMediator<AssemblyTrainWindowMediator>();
    binder.BindView<LurvanAssemblyCraneWindow>().ToMediator<AssemblyCraneWindowMediator>();
    binder.BindView<LurvanBottomHud>().ToMediator<BottomHudMediator>();
}
