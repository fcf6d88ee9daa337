/*
 * Turns a confirmed question into an attempt to raise the rank, then closes the window without
 * looking at the outcome.
 */
#include "windows/rank/RankConfirmWindowMediator.h"

#include "economy/systems/AssemblySiteSystem.h"
#include "framework/systems/Systems.h"

void RankConfirmWindowMediator::AddListeners() {
    CloseWindowOnRequest();
    _disposables += _typedView->ConfirmAction.Subscribe([this] { Confirm(); });
}

void RankConfirmWindowMediator::Confirm() {
    Systems::Get<AssemblySiteSystem>()->TryIncreasePrestige(!_data->IsEventCompany);
    CloseWindow();
}
