#pragma once

#include "ui/binding/Mediator.h"
#include "ui/widgets/ModelBindedList.h"
#include "ui/window/UIWindow.h"
#include "windows/events/EventInfoData.h"
#include "windows/events/EventRewardViews.h"

class IEventInfoWindow {
public:
    virtual ~IEventInfoWindow() = default;

    virtual void SetEvent(std::shared_ptr<EventInfoData> info) = 0;
    virtual void SetRewardAvailable(bool isAvailable) = 0;

    Event<> PlayEventClick;
    Event<> ClaimRewardClick;
    Event<> ShowDetailsClick;
};

// The door to the week's event: its best prizes and its countdown, with buttons to play it or to claim what it paid.
class EventInfoWindow : public UIWindow, public IEventInfoWindow {
    REFLECTED(EventInfoWindow);

    void SetEvent(std::shared_ptr<EventInfoData> info) override;
    void SetRewardAvailable(bool isAvailable) override;

private:
    void AddListeners() override;
    // The ended event whose prizes wait for their claim.
    bool ShowsPrizesToClaim() const;
    void RefreshDescription();
    void RefreshState();
    void RefreshTime();

    Ref<Button> _startButton, _closeButton, _claimRewardButton, _detailsButton;
    Ref<LocalizedLabel> _eventNameLabel, _eventDescLabel, _rankLabel, _timeLabel;
    Ref<Image> _eventImage;
    Ref<SceneObject> _rewardsContainer;
    std::string _eventRewardPrefabName;

    std::shared_ptr<EventInfoData> _info;
    bool _isRewardAvailable = false;
    ModelBindedList<const LeaderboardRewardContainer*, EventRewardViewElement> _rewards;
};

class EventInfoWindowMediator : public Mediator<EventInfoData, IEventInfoWindow> {
    void AddListeners() override;
    void SetMediatorData() override;
};
