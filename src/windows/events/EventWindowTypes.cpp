/*
 * Makes the event windows known in two steps: their types go into the registry, and each window is
 * then bound to its mediator. The offer tile and the reward and leaderboard elements are
 * registered without a binding.
 */
#include "windows/events/EventWindowTypes.h"

#include "engine/core/reflection/TypeRegistry.h"
#include "ui/binding/MediationBinder.h"
#include "windows/events/EventAvailablePopup.h"
#include "windows/events/EventExitWindow.h"
#include "windows/events/EventInfoWindow.h"
#include "windows/events/EventOfferWindow.h"
#include "windows/events/details/EventDetailsWindowMediator.h"

// A new window needs a line here and one in BindEventWindows.
void RegisterEventWindowTypes(TypeRegistry& types) {
    types.Add<EventAvailablePopup>();
    types.Add<EventExitWindow>();
    types.Add<EventInfoWindow>();
    types.Add<EventOfferView>();
    types.Add<EventOfferWindow>();
    types.Add<EventRewardViewElement>();
    types.Add<LurvanEventRewardViewElement>();
    types.Add<EventDetailsWindow>();
    types.Add<MilestoneRewardViewElement>();
    types.Add<LeaderboardPlayerViewElement>();
    types.Add<LeaderboardRewardViewElement>();
}

void BindEventWindows(MediationBinder& binder) {
    binder.BindView<EventAvailablePopup>().ToMediator<EventAvailablePopupMediator>();
    binder.BindView<EventExitWindow>().ToMediator<EventExitMediator>();
    binder.BindView<EventOfferWindow>().ToMediator<EventOfferWindowMediator>();
    // Bound through an interface, because the mediator is written against IEventInfoWindow and not
    // against this one view. The details window below follows the same pattern.
    binder.BindView<EventInfoWindow>().ToAbstraction<IEventInfoWindow>().ToMediator<EventInfoWindowMediator>();
    binder.BindView<EventDetailsWindow>().ToAbstraction<IEventDetailsWindow>().ToMediator<EventDetailsWindowMediator>();
}
