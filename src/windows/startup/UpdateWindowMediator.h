/*
 * Declares the update window's data and mediator; IsForced is inverted into the skip button's
 * visibility.
 */
#pragma once

#include "ui/binding/Mediator.h"
#include "windows/startup/UpdateWindow.h"

struct UpdateWindowData : MediatorData {
    bool IsForced = false;
};

class UpdateWindowMediator : public Mediator<UpdateWindowData, UpdateWindow> {
    void AddListeners() override;
    void SetMediatorData() override { _typedView->SetSkipButtonState(!_data->IsForced); }
};
