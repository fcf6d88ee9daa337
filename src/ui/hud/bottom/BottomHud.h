#pragma once

#include "ui/hud/bottom/IBottomHud.h"
#include "ui/window/UIWindow.h"

class AActiveBoosterView;
class AAssemblySiteButton;
class AdditionalButtonBase;
class BoosterButtonTooltip;
class Image;
class LocalizedLabel;
class NotificationBadgeBase;
enum class PrefsKeysEnum;

class BottomHud : public UIWindow, public IBottomHud {
    REFLECTED(BottomHud);

    // Under which key the save remembers that a club has been visited.
    static PrefsKeysEnum GetFactoryButtonPressedPrefsKey(int index);

    void SetActiveFactories(const std::vector<bool>& unlocks) override;
    void SetFactoriesIcons(const std::vector<FactoryIcons>& icons) override;
    void SetFactorySelection(int index) override;
    void SetIncome(BigValue income) override;

    void SetActiveBooster(Booster& booster, TimeSpan maxVideoAdBoostTime, int popupIntervalSeconds) override;
    void SetSubscriptionState(bool isSubscriptionActive) override;
    // That of the booster version in force.
    AActiveBoosterView& BoosterView() const;
    const Ref<BoosterButtonTooltip>& BoosterTooltip() const { return _boosterTooltip; }

    void SetTimedEventData(std::optional<TimedEventDisplay> event) override;
    void SetTimedEventRewardAvailable(bool available) override;
    void SetEventButtonVisible(bool visible) override;
    void SetEventIcon(Sprite icon) override;

    void SetNumFreeChestAvailable(int count) override;
    void SetNewManagersAvailable(int count) override;

    void SetFactoriesPanelActive(bool active) override;
    void SetContentPanelActive(bool active) override;
    bool IsContentPanelActive() const;
    void AddListenersInAdditionalButtons() override;
    void RemoveListenersInAdditionalButtons() override;
    PositionAndPivot GetPositionAndPivot() const override;

protected:
    void AddListeners() override;
    void RemoveListeners() override;
    void OnShowAnimationEndHandler() override;

private:
    void ListenToBoosterButton();
    void RefreshEventTimeLabel();

    Ref<RectTransform> _tutorialMessagePosition;
    std::vector<Ref<AdditionalButtonBase>> _additionalButtons;
    Ref<SceneObject> _factoriesPanel;
    Ref<SceneObject> _contentPanel;
    std::vector<Ref<AAssemblySiteButton>> _factoryButtons;
    // The Old version's, then the New one's.
    std::vector<Ref<AActiveBoosterView>> _adBoosterViews;
    Ref<BoosterButtonTooltip> _boosterTooltip;
    Ref<Button> _openManagersWindowButton;
    Ref<Button> _openStoreButton;
    Ref<Button> _openOverviewButton;
    Ref<NotificationBadgeBase> _freeChestAvailableBadge;
    Ref<NotificationBadgeBase> _newManagerAvailableBadge;

    // Its parent is what the game hides, since the tutorial may force the button itself into sight.
    Ref<Button> _openEventButton;
    Ref<Image> _openEventIcon;
    // Its parent is the timer; the caption stands in while there is nothing to count down to.
    Ref<LocalizedLabel> _eventRemainingTime;
    Ref<SceneObject> _eventCaption;

    std::optional<TimedEventDisplay> _timedEvent;
    bool _timedEventRewardAvailable = false;
    Subscription _boosterClick;
};
