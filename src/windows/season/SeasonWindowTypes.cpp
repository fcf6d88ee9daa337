/*
 * Registers the season windows' component types with the reflection registry and pairs four of the
 * views with their mediators. Neither function keeps any state; both only pass types on to the
 * object they are given. The four bound views are among the registered types too, while the
 * panels, ladder rows and gift elements are registered without a mediator here.
 */
#include "windows/season/SeasonWindowTypes.h"

#include "engine/core/reflection/TypeRegistry.h"
#include "ui/binding/MediationBinder.h"
#include "windows/season/SeasonGiftPanels.h"
#include "windows/season/SeasonMissionsPanel.h"
#include "windows/season/SeasonPassPopups.h"
#include "windows/season/SeasonPassPurchaseWindow.h"
#include "windows/season/SeasonPassWindowMediator.h"
#include "windows/season/SeasonRewardsPanel.h"

// Each class has a line of its own, bases and subclasses alike: SeasonRewardsPanelMarrok is listed
// although SeasonRewardsPanel already is.
void RegisterSeasonWindowTypes(TypeRegistry& types) {
    types.Add<SeasonPassWindow>();
    types.Add<SeasonMissionsPanel>();
    types.Add<SeasonPassObjectiveElement>();
    types.Add<LurvanSeasonPassObjectiveElement>();
    types.Add<SeasonRewardsPanel>();
    types.Add<SeasonRewardsPanelMarrok>();
    types.Add<SeasonRewardTierElementBase>();
    types.Add<SeasonRewardTierElement>();
    types.Add<SeasonRewardTierElementMarrok>();
    types.Add<SeasonRewardElementBase>();
    types.Add<SeasonRewardElement>();
    types.Add<SeasonRewardElementMarrok>();
    types.Add<LurvanSeasonRewardElement>();
    types.Add<AFreeGiftView>();
    types.Add<MarrokFreeGiftView>();
    types.Add<QuenlockFreeGiftView>();
    types.Add<FreeGiftsPanel>();
    types.Add<GiftsForAdsElementBase>();
    types.Add<GiftsForAdsElement>();
    types.Add<GiftsForAdsPanelBase>();
    types.Add<GiftsForAdsPanel>();
    types.Add<ReplaceMissionPopup>();
    types.Add<CompleteTierWindow>();
    types.Add<SeasonPassPurchaseWindow>();
    types.Add<SeasonPassValueBadge>();
}

// A window's mediator is chosen by the type of its view, so one view type has one mediator type
// here.
void BindSeasonWindows(MediationBinder& binder) {
    binder.BindView<SeasonPassWindow>().ToMediator<SeasonPassWindowMediator>();
    binder.BindView<ReplaceMissionPopup>().ToMediator<ReplaceMissionMediator>();
    binder.BindView<CompleteTierWindow>().ToMediator<CompleteTierWindowMediator>();
    binder.BindView<SeasonPassPurchaseWindow>().ToMediator<SeasonPassPurchaseWindowMediator>();
}
