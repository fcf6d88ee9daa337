#pragma once

#include "ui/binding/Mediator.h"
#include "ui/window/UIWindow.h"

class LocalizedLabel;
class TimedEventCompanyInstance;

// Saves the event and loads the main company, behind the loading screen.
void ReturnToMainCompany();

// Asks a player inside an event whether to go back to the main company.
class EventExitWindow : public UIWindow {
    REFLECTED(EventExitWindow);

    void SetTime(std::shared_ptr<TimedEventCompanyInstance> instance);
    void SetCompanyName(const std::string& name);

    Event<> ExitEventClick;

private:
    void AddListeners() override;
    void RefreshTime();

    Ref<Button> _exitEventButton, _closeButton;
    Ref<LocalizedLabel> _remainingTimeLabel, _description;
    std::shared_ptr<TimedEventCompanyInstance> _instance;
};

struct EventExitData : MediatorData {
    EventExitData(std::shared_ptr<TimedEventCompanyInstance> eventInstance, std::string translatedCompanyName)
        : EventInstance(std::move(eventInstance)), TranslatedCompanyName(std::move(translatedCompanyName)) {}

    std::shared_ptr<TimedEventCompanyInstance> EventInstance;
    std::string TranslatedCompanyName;
};

class EventExitMediator : public Mediator<EventExitData, EventExitWindow> {
    void AddListeners() override;
    void SetMediatorData() override;
};
