/*
 * Pairs the popup with the reward, the texts and the claim callback that it is opened with.
 */
#pragma once

#include "ui/binding/Mediator.h"
#include "windows/compensation/CompensationPopup.h"

struct CompensationPopupData : MediatorData {
    // Must not be null when the view is filled, as it is dereferenced there.
    std::shared_ptr<IRewardDisplayData> Reward;
    // Both are shown as they are.
    std::string TextToDisplay;
    std::string Header;
    std::function<void()> ClaimClickCallback;
};

class CompensationPopupMediator : public Mediator<CompensationPopupData, CompensationPopup> {
    void AddListeners() override;
    void SetMediatorData() override;
};
