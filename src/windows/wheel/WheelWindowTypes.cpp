/*
 * Enters the wheel's classes in the type registry and pairs its windows with their mediators. One
 * function fills a TypeRegistry and the other a MediationBinder; neither calls the other, so a
 * caller that wants both results has to make both calls. They meet in the view classes, since the
 * views bound in the second are all among the types added in the first.
 */
#include "windows/wheel/WheelWindowTypes.h"

#include "engine/core/reflection/TypeRegistry.h"
#include "rewards/wheel/FreeSpinItem.h"
#include "ui/binding/MediationBinder.h"
#include "windows/wheel/NoFreeSpinsWindow.h"
#include "windows/wheel/NoTokensWindow.h"
#include "windows/wheel/PiggyBankWindow.h"
#include "windows/wheel/WheelLights.h"
#include "windows/wheel/WheelOfFortune.h"
#include "windows/wheel/WheelOfFortunePrefabContainer.h"
#include "windows/wheel/WheelOfFortuneWindowMediator.h"

void RegisterWheelWindowTypes(TypeRegistry& types) {
    types.Add<FreeSpinItem>();
    types.Add<FreeSpinForAdItem>();

    types.Add<WheelOfFortune>();
    types.Add<WheelOfFortuneRewardField>();
    types.Add<WheelLightBulb>();
    types.Add<WheelLightBulbsAnimationController>();
    types.Add<VipButtonArrow>();
    types.Add<VipFieldShine>();
    types.Add<WheelOfFortunePrefabContainer>();
    types.Add<WheelOfFortuneRewardWinEffect>();

    // A window with a mediator needs a line in both functions, as this one has. Parts such as
    // WheelTypeChangeButton or NoTokensWindowPackPrefab have no binding and need only the Add.
    types.Add<WheelOfFortuneWindow>();
    types.Add<WheelOfFortuneSpecialReward>();
    types.Add<WheelTypeChangeButton>();
    types.Add<WheelOfFortuneWindowABTestController>();
    types.Add<WheelOfFortuneDoubleRewardWindow>();
    types.Add<NoFreeSpinsWindow>();
    types.Add<NoTokensWindow>();
    types.Add<NoTokensWindowPackPrefab>();
    types.Add<PiggyBankWindow>();
}

// Each view class is tied to one mediator class, and no class occurs twice. The mediators
// themselves get no Add above.
void BindWheelWindows(MediationBinder& binder) {
    binder.BindView<WheelOfFortuneWindow>().ToMediator<WheelOfFortuneWindowMediator>();
    binder.BindView<WheelOfFortuneDoubleRewardWindow>().ToMediator<WheelOfFortuneDoubleRewardWindowMediator>();
    binder.BindView<NoFreeSpinsWindow>().ToMediator<NoFreeSpinsWindowMediator>();
    binder.BindView<NoTokensWindow>().ToMediator<NoTokensWindowMediator>();
    binder.BindView<PiggyBankWindow>().ToMediator<PiggyBankWindowMediator>();
}
