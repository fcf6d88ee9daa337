#pragma once

#include <optional>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/rx/Event.h"
#include "engine/render/Sprite.h"
#include "framework/values/BigValue.h"
#include "ui/window/ITutorialMessagePosition.h"

class Booster;

// What the event button shows of a timed event.
struct TimedEventDisplay {
    DateTime start;
    DateTime end;
};

// The pictures of one club's tab.
struct FactoryIcons {
    Sprite icon, locked, background;
};

// The bar along the bottom of the screen: a tab for each club, and the booster, managers, event and store buttons.
class IBottomHud : public ITutorialMessagePosition {
public:
    // With one entry for each club; there are tabs for the first five.
    virtual void SetActiveFactories(const std::vector<bool>& unlocks) = 0;
    virtual void SetFactoriesIcons(const std::vector<FactoryIcons>& icons) = 0;
    virtual void SetFactorySelection(int index) = 0;
    virtual void SetIncome(BigValue income) = 0;

    virtual void SetActiveBooster(Booster& booster, TimeSpan maxVideoAdBoostTime, int popupIntervalSeconds) = 0;
    virtual void SetSubscriptionState(bool isSubscriptionActive) = 0;

    virtual void SetTimedEventData(std::optional<TimedEventDisplay> event) = 0;
    virtual void SetTimedEventRewardAvailable(bool available) = 0;
    virtual void SetEventButtonVisible(bool visible) = 0;
    // Leaves the icon as it is for an empty sprite.
    virtual void SetEventIcon(Sprite icon) = 0;

    virtual void SetNumFreeChestAvailable(int count) = 0;
    virtual void SetNewManagersAvailable(int count) = 0;

    virtual void SetFactoriesPanelActive(bool active) = 0;
    virtual void SetContentPanelActive(bool active) = 0;
    virtual void AddListenersInAdditionalButtons() = 0;
    virtual void RemoveListenersInAdditionalButtons() = 0;

    Event<> TapPlayAd;
    Event<> TapOpenStore;
    Event<> TapOpenManagersWindow;
    Event<> TapOpenEventCompany;
    Event<> TapOpenOverview;
    Event<int> TapSelectFactory;
};
