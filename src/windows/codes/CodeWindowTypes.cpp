/*
 * Registers the invitation windows and tier cards for reflection, and pairs the windows with the
 * mediators that drive them.
 */
#include "windows/codes/CodeWindowTypes.h"

#include "engine/core/reflection/TypeRegistry.h"
#include "ui/binding/MediationBinder.h"
#include "windows/codes/ReferralWindowMediator.h"

void RegisterCodeWindowTypes(TypeRegistry& types) {
    types.Add<ReferralRewardElement>();
    types.Add<MarrokReferralRewardElement>();
    types.Add<ReferralWindow>();
    types.Add<LurvanReferralWindow>();
    types.Add<ReferralReceiveRewardWindow>();
}

void BindCodeWindows(MediationBinder& binder) {
    binder.BindView<ReferralWindow>().ToMediator<ReferralWindowMediator>();
    // The mediator works against ReferralWindow, so this skin is handed to it as that base type.
    binder.BindView<LurvanReferralWindow>().ToAbstraction<ReferralWindow>().ToMediator<ReferralWindowMediator>();
    binder.BindView<ReferralReceiveRewardWindow>().ToMediator<ReferralReceiveRewardMediator>();
}
