/*
 * Shows the announcement of an event and handles the player's answer. Closing and launching both
 * mark the popup as displayed in TimedEventCompanySystem, but only closing goes on to the next
 * message. A change of event instance goes straight to CloseWindow.
 */
#include "windows/events/EventAvailablePopup.h"

#include "engine/core/reflection/Describe.h"
#include "engine/ui/Image.h"
#include "engine/ui/controls/Button.h"
#include "events/company/TimedEventCompanySystem.h"
#include "framework/systems/Systems.h"
#include "ui/localization/LocalizedLabel.h"
#include "ui/messages/MessagingSystem.h"

DESCRIBE(EventAvailablePopup) {
    type.Base<UIWindow>()
        .Field("titleLabel", &EventAvailablePopup::_titleLabel)
        .Field("contentLabel", &EventAvailablePopup::_contentLabel)
        .Field("timeLabel", &EventAvailablePopup::_timeLabel)
        .Field("eventImage", &EventAvailablePopup::_eventImage)
        .Field("laterButton", &EventAvailablePopup::_laterButton)
        .Field("launchButton", &EventAvailablePopup::_launchButton);
}

void EventAvailablePopup::SetEvent(const EventInfoData& info) {
    // The name arrives translated, so it is set raw rather than looked up as a key.
    _titleLabel->SetRawText(info.NameLocKey);
    _contentLabel->SetText(info.DescLocKey);
    _eventImage->SetSprite(info.ImageSprite);
    // Only a running event has a time to its end. For others the time label keeps the text it had.
    if (!info.EventInstance->IsActive()) return;
    _timeLabel->SetText("event_info_time_to_end",
                        {{"TIME", TimedEventInstance::FormatTime(info.EventInstance->RemainingTimeToEnd())}});
}

void EventAvailablePopup::AddListeners() {
    // The back button may be the later button itself, which would then be given two close
    // handlers.
    if (BackButton() != _laterButton) CloseOnClick(BackButton());
    CloseOnClick(_laterButton);
    OnClick(_launchButton, [this] { LaunchClick(); });
}

void EventAvailablePopupMediator::AddListeners() {
    const Ref<TimedEventCompanySystem> events = Systems::Get<TimedEventCompanySystem>();
    _disposables += _typedView->CloseAction.Subscribe([this, events] {
        events->SetPopupDisplayed();
        CloseWindow();
        Systems::Get<MessagingSystem>()->TriggerNextMessage();
    });
    _disposables += _typedView->LaunchClick.Subscribe([events] {
        // Marked before the launch. Unlike the close above, this path neither closes the popup nor
        // asks for the next message.
        events->SetPopupDisplayed();
        events->LaunchEventCompany();
    });
    // Left open until the event is over, it is old news, and an answer would count for the next one.
    _disposables +=
        EventsManager::AddListener<TimedEventCompanySystem::InstanceChangedGameEvent>([this] { CloseWindow(); });
}
