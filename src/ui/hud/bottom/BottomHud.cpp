/*
 * Feeds the bottom bar: club tabs, booster button, event timer, badges and the buttons that open
 * other windows. Callers push state in through the setters, and AddListeners turns taps into the
 * Tap events that callers follow. The booster part goes through BoosterView, which picks one of
 * two views by the configured version. Whether a club counts as visited lives in the save: the
 * listener for selected sites writes it, and SetActiveFactories reads it.
 */
#include "ui/hud/bottom/BottomHud.h"

#include "backend/time/TimeSystem.h"
#include "config/variants/BoosterVersionSystem.h"
#include "economy/systems/AssemblySiteSystem.h"
#include "engine/core/reflection/Describe.h"
#include "engine/ui/Image.h"
#include "engine/ui/controls/Button.h"
#include "events/TimedEventInstance.h"
#include "framework/events/EventsManager.h"
#include "framework/systems/Systems.h"
#include "save/SaveSystem.h"
#include "ui/hud/NotificationBadge.h"
#include "ui/hud/boosters/AActiveBoosterView.h"
#include "ui/hud/bottom/AAssemblySiteButton.h"
#include "ui/hud/bottom/BoosterButtonTooltip.h"
#include "ui/hud/side/AdditionalButtonBase.h"
#include "ui/localization/LocalizedLabel.h"
#include "ui/window/UIWindowAnimatedElement.h"

namespace {

void SetPanelActive(SceneObject& panel, bool active) {
    const Ref<UIWindowAnimatedElement> animated = panel.GetComponent<UIWindowAnimatedElement>();
    // A panel without the animated element is switched at once; one that has it is left to show or
    // hide itself.
    if (!animated) return panel.SetActive(active);
    active ? animated->Show() : animated->Hide();
}

}  // namespace

DESCRIBE(BottomHud) {
    type.Base<UIWindow>()
        .Field("tutorialMessagePosition", &BottomHud::_tutorialMessagePosition)
        .Field("additionalButtons", &BottomHud::_additionalButtons)
        .Field("factoriesPanel", &BottomHud::_factoriesPanel)
        .Field("contentPanel", &BottomHud::_contentPanel)
        .Field("_factoryButtons", &BottomHud::_factoryButtons)
        .Field("_adBoosterViews", &BottomHud::_adBoosterViews)
        .Field("_boosterTooltip", &BottomHud::_boosterTooltip)
        .Field("_openManagersWindowButton", &BottomHud::_openManagersWindowButton)
        .Field("_openStoreButton", &BottomHud::_openStoreButton)
        .Field("_openOverviewButton", &BottomHud::_openOverviewButton)
        .Field("freeChestAvailableBadge", &BottomHud::_freeChestAvailableBadge)
        .Field("newManagerAvailableBadge", &BottomHud::_newManagerAvailableBadge)
        .Field("_openEventButton", &BottomHud::_openEventButton)
        .Field("_openEventIcon", &BottomHud::_openEventIcon)
        .Field("eventRemainingTime", &BottomHud::_eventRemainingTime)
        .Field("eventCaption", &BottomHud::_eventCaption);
}

// Names the save entry that marks a club as visited. Indexes 0 to 4 have a key each, and any other
// index falls back to the common AssemblyButtonClick. Reader and writer both go through here, so
// they agree on the key.
PrefsKeysEnum BottomHud::GetFactoryButtonPressedPrefsKey(int index) {
    using enum PrefsKeysEnum;
    constexpr PrefsKeysEnum Keys[] = {AssemblyButtonClick_0, AssemblyButtonClick_1, AssemblyButtonClick_2,
                                      AssemblyButtonClick_3, AssemblyButtonClick_4};
    return index >= 0 && index < std::ssize(Keys) ? Keys[index] : AssemblyButtonClick;
}

void BottomHud::SetActiveFactories(const std::vector<bool>& unlocks) {
    const Ref<SaveSystem> save = Systems::Get<SaveSystem>();
    for (int i = 0; i < std::ssize(_factoryButtons); ++i) {
        AAssemblySiteButton& button = *_factoryButtons[i];
        const bool exists = i < std::ssize(unlocks);
        button.Node().SetActive(exists);
        if (!exists) continue;
        // The first club is never fresh. With unlocks of true, true, false, five buttons and
        // nothing saved, button 0 is unlocked, 1 is fresh, 2 is locked, and 3 and 4 are switched
        // off.
        const bool isFresh = i > 0 && unlocks[i] && save->GetInt(GetFactoryButtonPressedPrefsKey(i)) != 1;
        isFresh ? button.SetFreshUnlocked() : button.SetUnlocked(unlocks[i]);
    }
}

void BottomHud::SetFactoriesIcons(const std::vector<FactoryIcons>& icons) {
    // Stops at the shorter list, so spare icons are ignored and spare buttons keep what they had.
    // The locked and background sprites do nothing on a tab that does not override their setters.
    for (std::size_t i = 0; i < std::min(icons.size(), _factoryButtons.size()); ++i) {
        _factoryButtons[i]->SetIconSprite(icons[i].icon);
        _factoryButtons[i]->SetIconLockedSprite(icons[i].locked);
        _factoryButtons[i]->SetIconBackgroundSprite(icons[i].background);
    }
}

void BottomHud::SetFactorySelection(int index) {
    // An index out of range leaves the selection as it is; without this check the loop would
    // deselect every tab.
    if (index < 0 || index >= std::ssize(_factoryButtons)) return;
    for (int i = 0; i < std::ssize(_factoryButtons); ++i) _factoryButtons[i]->SetSelected(i == index);
}

void BottomHud::SetIncome(BigValue income) {
    for (const auto& button : _factoryButtons) {
        // The other tabs keep their old figure until they are selected and the next call reaches
        // them.
        if (button->Selected()) button->SetIncome(income);
    }
}

void BottomHud::SetActiveBooster(Booster& booster, TimeSpan maxVideoAdBoostTime, int popupIntervalSeconds) {
    AActiveBoosterView& current = BoosterView();
    // Shows the view of the current version and switches the other off, since the version may
    // differ from the one shown before.
    for (const auto& view : _adBoosterViews) view->Node().SetActive(view.Get() == &current);
    current.SetBooster(booster, maxVideoAdBoostTime);
    _boosterTooltip->SetBoosterPopupReminder(popupIntervalSeconds);
    // A bar that is already up may still listen to the other view's button, so it subscribes anew.
    // Otherwise AddListeners does it.
    if (AnimationStatus() == UIAnimStatus::Shown) ListenToBoosterButton();
}

void BottomHud::SetSubscriptionState(bool isSubscriptionActive) {
    BoosterView().SetSubscriptionState(isSubscriptionActive);
}

AActiveBoosterView& BottomHud::BoosterView() const {
    // Asks for the version on each call. The list needs a view at index 0 and at index 1, as at()
    // throws for a missing one.
    return *_adBoosterViews.at(BoosterVersionSystem::GetCurrentBottomHudBoosterVersion() ? 1 : 0);
}

void BottomHud::SetTimedEventData(std::optional<TimedEventDisplay> event) {
    _timedEvent = std::move(event);
    // Updates the label now instead of waiting up to a second for the next tick of the interval.
    RefreshEventTimeLabel();
}

void BottomHud::SetEventIcon(Sprite icon) {
    // An empty sprite keeps the present icon.
    if (_openEventIcon && icon) _openEventIcon->SetSprite(icon);
}

void BottomHud::SetTimedEventRewardAvailable(bool available) {
    _timedEventRewardAvailable = available;
    RefreshEventTimeLabel();
}

// Switches the button's parent, so whatever shares that parent comes and goes with it.
void BottomHud::SetEventButtonVisible(bool visible) { _openEventButton->Node().Parent()->SetActive(visible); }

void BottomHud::SetNumFreeChestAvailable(int count) { _freeChestAvailableBadge->SetValue(count); }

void BottomHud::SetNewManagersAvailable(int count) { _newManagerAvailableBadge->SetValue(count); }

void BottomHud::SetFactoriesPanelActive(bool active) { SetPanelActive(*_factoriesPanel, active); }

void BottomHud::SetContentPanelActive(bool active) { SetPanelActive(*_contentPanel, active); }

bool BottomHud::IsContentPanelActive() const { return _contentPanel->ActiveSelf(); }

void BottomHud::AddListenersInAdditionalButtons() {
    for (const auto& button : _additionalButtons) button->AddListeners();
}

void BottomHud::RemoveListenersInAdditionalButtons() {
    for (const auto& button : _additionalButtons) {
        // Allows for empty entries, which the adding counterpart does not.
        if (button) button->RemoveListeners();
    }
}

PositionAndPivot BottomHud::GetPositionAndPivot() const {
    // The pivot is the bottom centre, so the tutorial message stands on the marker and grows
    // upwards from it.
    return {_tutorialMessagePosition->Node().Position(), {0.5f, 0}};
}

void BottomHud::AddListeners() {
    ListenToBoosterButton();
    OnClick(_openManagersWindowButton, [this] { TapOpenManagersWindow(); });
    OnClick(_openEventButton, [this] { TapOpenEventCompany(); });
    OnClick(_openStoreButton, [this] { TapOpenStore(); });
    OnClick(_openOverviewButton, [this] { TapOpenOverview(); });
    _disposables += Observables::Interval(1).Subscribe([this] { RefreshEventTimeLabel(); });
    // Marks the club on the selection event, not on the tap, so a selection made in another way
    // counts as a visit too.
    _disposables +=
        EventsManager::AddListener<AssemblySiteSelectedGameEvent>([](const AssemblySiteSelectedGameEvent& event) {
            Systems::Get<SaveSystem>()->SaveInt(GetFactoryButtonPressedPrefsKey(event.SelectedSiteIndex),
                                                PrefsTypeEnum::Tutorial, 1);
        });
    for (int i = 0; i < std::ssize(_factoryButtons); ++i) {
        // Takes i by value, as the handler outlives the loop.
        _factoryButtons[i]->Subscribe([this, i] {
            _factoryButtons[i]->TryHideTooltip();
            TapSelectFactory(i);
        });
    }
}

void BottomHud::RemoveListeners() {
    // Kept apart from _disposables, so that ListenToBoosterButton can replace this one
    // subscription alone.
    _boosterClick.Dispose();
    for (const auto& button : _factoryButtons) {
        // Also hides the tab's tooltip and stops its animations, not just its click.
        if (button) button->Dispose();
    }
}

void BottomHud::OnShowAnimationEndHandler() {
    UIWindow::OnShowAnimationEndHandler();
    // Waits for the bar to arrive, so that the tooltips do not appear while it is still moving.
    for (const auto& button : _factoryButtons) button->TryShowTooltip();
}

void BottomHud::ListenToBoosterButton() {
    _boosterClick = BoosterView().SelectButton()->OnClick().Subscribe([this] { TapPlayAd(); });
}

void BottomHud::RefreshEventTimeLabel() {
    const DateTime now = Systems::Get<TimeSystem>()->GetCurrentTime();
    const bool isOver = _timedEvent && now >= _timedEvent->end;
    // An event that is over keeps its label only while a reward waits; otherwise the caption takes
    // its place.
    const bool showsTimer = _timedEvent && (!isOver || _timedEventRewardAvailable);
    _eventRemainingTime->Node().Parent()->SetActive(showsTimer);
    if (_eventCaption) _eventCaption->SetActive(!showsTimer);
    if (!showsTimer) return;

    if (isOver) return _eventRemainingTime->SetText("claim");
    // Counts down to the start first and then to the end. For an event from 10:00 to 12:00, 9:30
    // shows 30 minutes and 11:00 shows one hour; at 12:00 sharp it is already over.
    const DateTime next = now >= _timedEvent->start ? _timedEvent->end : _timedEvent->start;
    _eventRemainingTime->SetRawText(TimedEventInstance::FormatTime(next - now));
}
