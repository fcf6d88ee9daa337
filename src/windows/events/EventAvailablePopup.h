/*
 * Declares the announcement of an event and its mediator: the view fills itself from
 * EventInfoData, and the mediator passes that in and acts on the answer.
 */
#pragma once

#include "ui/binding/Mediator.h"
#include "ui/window/UIWindow.h"
#include "windows/events/EventInfoData.h"

class Image;
class LocalizedLabel;

// Announces, once, that an event has begun.
class EventAvailablePopup : public UIWindow {
    REFLECTED(EventAvailablePopup);

    void SetEvent(const EventInfoData& info);

    // Raised by the launch button. The later button goes through the window's close instead.
    Event<> LaunchClick;

private:
    void AddListeners() override;

    Ref<LocalizedLabel> _titleLabel, _contentLabel, _timeLabel;
    Ref<Image> _eventImage;
    Ref<Button> _laterButton, _launchButton;
};

class EventAvailablePopupMediator : public Mediator<EventInfoData, EventAvailablePopup> {
    void AddListeners() override;
    void SetMediatorData() override { _typedView->SetEvent(*_data); }
};
