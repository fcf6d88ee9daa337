/*
 * Walks the player from the store button to the free chest and holds them there until the
 * collecting objective is done. The constructor makes sure a chest can be collected; the task then
 * swaps in the custom chest, leads to the store, leads to the chest and at last gives the store's
 * controls back. Elements are disabled first and enabled one stage at a time, so the order of
 * these calls decides what the player can tap. Dimming, lifts and the swap are subscriptions that
 * undo themselves when disposed.
 */
#include "tutorial/steps/StoreSteps.h"

#include "engine/ui/controls/Button.h"
#include "framework/events/EventsManager.h"
#include "rewards/objectives/Objective.h"
#include "rewards/recurring/RecurringReward.h"
#include "store/StoreEvents.h"
#include "store/StoreItemSettings.h"
#include "store/items/RecurringStoreItem.h"
#include "tutorial/guidance/Pointing.h"
#include "tutorial/guidance/TutorialElements.h"
#include "tutorial/guidance/TutorialWindows.h"
#include "tutorial/scenario/TutorialMessageDisposableWrapper.h"
#include "tutorial/steps/BasicSteps.h"
#include "ui/animation/AnimationSystem.h"
#include "windows/store/StoreWindow.h"
#include "windows/store/views/InAppViewElement.h"

using enum RegisteredElementType;
using enum TutorialStepState;

namespace {

constexpr auto Scenario = TutorialScenarioEnum::SecondPrestige;

bool IsStoreOpen() { return TutorialWindows::Find<StoreWindow>() != nullptr; }

// The chest's own info button would draw the eye away.
Subscription HideInfoButton() {
    // Without a chest element or its view there is nothing to hide, and the empty subscription has
    // nothing to undo.
    const Ref<IRegisteredElement> chest = TutorialElements::Find(StoreWindowFreeBox);
    const Ref<BoxInAppViewElement> view = chest ? chest->GetComponentInParent<BoxInAppViewElement>() : nullptr;
    if (!view) return {};
    view->SetActiveInfoButton(false);
    return Subscription([view] {
        // Tested again because this runs much later, when the view may be gone.
        if (view) view->SetActiveInfoButton(true);
    });
}

}  // namespace

CollectFreeChestStep::CollectFreeChestStep(std::shared_ptr<Objective> collectChestObjective, std::string atStoreButton,
                                           std::string atChest, std::shared_ptr<FreeBoxItem> customBoxItem,
                                           bool useTutorialShadow)
    : _collectChestObjective(std::move(collectChestObjective)),
      _atStoreButton(std::move(atStoreButton)),
      _atChest(std::move(atChest)),
      _customBoxItem(std::move(customBoxItem)),
      _useTutorialShadow(useTutorialShadow) {
    // A finished objective needs no chest, so no use is given away.
    if (_collectChestObjective->IsCompleted()) return;
    const auto regular = StoreItemSettings::Current().ItemsOf<FreeBoxItem>();
    // The custom chest wins, then the first regular one; with neither, nothing is readied.
    const std::shared_ptr<FreeBoxItem> box = _customBoxItem    ? _customBoxItem
                                             : regular.empty() ? nullptr
                                                               : regular.front();
    if (!box) return;
    RecurringReward& chests = *box->GetRecurringReward();
    // Tops up only from zero: a chest with 2 rewards waiting keeps 2, one with 0 gets 1.
    if (chests.NumberOfRewards().Value() <= 0) chests.AddSingleUsages(1);
}

Task<> CollectFreeChestStep::StartStepTasks() {
    // The dimming stays from the first word to the chest's collection.
    Subscription dim = _useTutorialShadow ? TutorialWindows::Dim(true) : Subscription();
    // Locked before the first wait, so the button cannot be tapped while animations finish and the
    // HUDs open.
    TutorialElements::Disable({BottomHudStoreButton});
    TutorialElements::DisableReleased();
    // The chest of the last objective comes first.
    co_await AnimationSystem::WaitForAnimationsToEnd();
    TutorialWindows::CloseAll();
    co_await TutorialWindows::OpenBothHuds();
    // The store opens at its chests.
    EventsManager::SendEvent(SchedulePreferredStoreSectionGameEvent{.SectionType = StoreSectionType::Boxes});
    // Done before the store button is enabled, so the custom chest is in the list by the time the
    // player can open the store. Held until the coroutine ends, which puts the regular one back.
    const Subscription swapped = SwapFreeBox();

    co_await LeadToStore();
    // Locks the button again now that the store is open, and the scroll view so that the chest
    // stays in place.
    TutorialElements::Disable({BottomHudStoreButton, StoreWindowScrollView});
    TrySendStepEvent("tut_free_chest_1", Scenario, Started);
    co_await TutorialWindows::Opened<StoreWindow>();
    TrySendStepEvent("tut_free_chest_1", Scenario, Completed);

    TrySendStepEvent("tut_free_chest_2", Scenario, Started);
    // This and the next subscription are not const because they are disposed by hand below, before
    // the step's last wait.
    Subscription lifted = TutorialElements::Lift(StoreWindowFreeBox);
    Subscription noInfo = HideInfoButton();
    TutorialElements::Enable({StoreWindowFreeBox});
    co_await LeadToChest();
    TrySendStepEvent("tut_free_chest_2", Scenario, Completed);
    // A tap ends LeadToChest, but the step goes on only when the objective has registered the
    // collection.
    co_await WaitUntilObjectiveFinishedStep(_collectChestObjective, false).StartStepTasks();

    // Items are registered under their object names, so they are released one by one.
    for (const auto& item : StoreItemSettings::Current().GetStoreItems())
        TutorialElements::Enable({{StoreWindowItem, item->ObjectName()}});
    TutorialElements::Enable({StoreWindowFreeBox, StoreWindowManagerForAd, StoreWindowClose, StoreWindowScrollView});
    // Ended before the wait for the chest's animation, so that it does not play under the
    // tutorial's dimming.
    lifted.Dispose();
    noInfo.Dispose();
    dim.Dispose();
    // The chest opens over the store.
    co_await AnimationSystem::WaitForAnimationsToEnd();
}

void CollectFreeChestStep::Dispose() { TutorialWindows::CloseAll(); }

// The store's button, with the host's word, until it is tapped. No other way into the store is open meanwhile, and
// none out of it until the chest is collected.
Task<> CollectFreeChestStep::LeadToStore() {
    TutorialMessageDisposableWrapper message;
    const Subscription lifted = _useTutorialShadow ? TutorialElements::Lift(BottomHudStoreButton) : Subscription();
    TutorialElements::Enable({BottomHudStoreButton});
    co_await message.ShowInfoMessage(_atStoreButton, TutorialMessagePlacementEnum::OpenStore);
    // The arrow appears once the message has been shown, and both vanish when this returns.
    const Subscription arrow = PointAt(BottomHudStoreButton, Arrows::Down);
    co_await WaitUntil([] { return IsStoreOpen(); });
}

Task<> CollectFreeChestStep::LeadToChest() {
    TutorialMessageDisposableWrapper message;
    if (!_atChest.empty()) co_await message.ShowInfoMessage(_atChest, TutorialMessagePlacementEnum::Default);
    const Subscription arrow = PointAt(StoreWindowFreeBox, Arrows::Up);
    const Ref<IRegisteredElement> chest = TutorialElements::Find(StoreWindowFreeBox);
    const Ref<Button> button = chest ? chest->GetComponentInChildren<Button>(true) : nullptr;
    // The tap ends the wait, and so does the objective if it is completed some other way. Without
    // a button the objective alone decides, so the step cannot hang on a missing control.
    if (button)
        co_await WhenAny(NextValue(button->OnClick()),
                         WaitUntil([this] { return _collectChestObjective->IsCompleted(); }));
    else
        co_await WaitUntil([this] { return _collectChestObjective->IsCompleted(); });
}

// Replaces the first free chest in the shared list and appends the custom one: A, box, B becomes
// A, B, custom, and undoing it gives A, B, box. With no regular chest the custom one is just added
// and later removed.
Subscription CollectFreeChestStep::SwapFreeBox() {
    if (!_customBoxItem) return {};
    StoreItemList& items = StoreItemSettings::Current().GetStoreItems();
    const auto regular = std::ranges::find_if(items, [](const std::shared_ptr<AStoreItem>& item) {
        return std::dynamic_pointer_cast<FreeBoxItem>(item) != nullptr;
    });
    std::shared_ptr<AStoreItem> original;
    if (regular != items.end()) {
        original = *regular;
        items.erase(regular);
    }
    items.push_back(_customBoxItem);
    // Owns both items, so the undo does not depend on the step still existing, and it looks the
    // list up afresh.
    return Subscription([custom = _customBoxItem, original] {
        if (Systems::ApplicationIsQuitting()) return;
        StoreItemList& items = StoreItemSettings::Current().GetStoreItems();
        std::erase(items, custom);
        if (original) items.push_back(original);
    });
}
