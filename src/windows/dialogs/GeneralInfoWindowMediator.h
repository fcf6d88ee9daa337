#pragma once

#include "ui/binding/Mediator.h"
#include "windows/dialogs/GeneralInfoWindow.h"

struct GeneralInfoWindowData : MediatorData {
    std::string TextKey;
    // Runs once the button has closed the window; may be empty.
    std::function<void()> ButtonAction;
    GeneralInfoWindowType WindowType = GeneralInfoWindowType::Info;
    // Texts that stand in for the type's title and the button's word, when given.
    std::string Title;
    std::string ButtonText;
};

class GeneralInfoWindowMediator : public Mediator<GeneralInfoWindowData, IGeneralInfoWindow> {
    void AddListeners() override;
    void SetMediatorData() override;
};
