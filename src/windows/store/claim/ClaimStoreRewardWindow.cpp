/*
 * Shows a store item in the panel that fits its reward and claims it on confirmation. SetReward
 * chooses the panel and remembers its close button, which BackButton returns. A claim click from
 * any panel becomes one ClaimClick event, and the mediator answers it by closing the window and
 * claiming the item.
 */
#include "windows/store/claim/ClaimStoreRewardWindow.h"

#include "engine/core/reflection/Describe.h"
#include "engine/ui/controls/Button.h"
#include "rewards/cards/ManagerReward.h"
#include "rewards/fees/RewardFeeAdd.h"
#include "store/items/AStoreItem.h"
#include "windows/managers/ManagerViewData.h"
#include "windows/managers/details/ManagerDetailsPanel.h"
#include "windows/store/claim/StoreItemDetailsPanel.h"
#include "windows/store/views/LurvanCustomStoreItemButton.h"

DESCRIBE(ClaimStoreRewardWindow) {
    type.Base<UIWindow>()
        .Field("managerPanel", &ClaimStoreRewardWindow::_managerPanel)
        .Field("managerPrice", &ClaimStoreRewardWindow::_managerPrice)
        .Field("chestPanel", &ClaimStoreRewardWindow::_chestPanel)
        .Field("defaultPanel", &ClaimStoreRewardWindow::_defaultPanel);
}

void ClaimStoreRewardWindow::SetReward(const AStoreItem& item) {
    const auto cards = std::dynamic_pointer_cast<ManagerReward>(item.GetReward());
    // Stays null for a reward that is not a ManagerReward, and also if Of finds no data; a reward
    // without content then lands in the default panel. Wherever manager is set, cards is set too.
    const ManagerViewDataPtr manager = cards ? ManagerViewData::Of(cards->ManagerID()) : nullptr;
    const bool chest = dynamic_cast<IRewardWithContent*>(item.GetReward().get()) != nullptr;
    _managerPanel->Node().SetActive(manager != nullptr);
    _chestPanel->Node().SetActive(chest);
    _defaultPanel->Node().SetActive(!manager && !chest);

    if (manager) {
        _managerPanel->SetManagerData(manager);
        _managerPanel->ShowProgressPanel(false, cards->NumElements);
        _managerPanel->ShowGainedAmount(cards->NumElements);
        _managerPanel->ShowPurchaseButton(*item.Fee());
        _managerPrice->SetData(*item.Fee());
        _shownCloseButton = _managerPanel->CloseButton();
    } else {
        StoreItemDetailsPanel& panel = chest ? *_chestPanel : *_defaultPanel;
        panel.SetItem(item);
        _shownCloseButton = panel.closeButton;
    }
}

void ClaimStoreRewardWindow::AddListeners() {
    _disposables += _managerPanel->PurchaseButtonClicked.Subscribe([this] { ClaimClick(); });
    _disposables += _managerPanel->CloseButtonClicked.Subscribe([this] { TriggerClose(); });
    // Both panels are wired in advance, as the choice between them is made per item in SetReward.
    for (const auto& panel : {_chestPanel, _defaultPanel}) {
        OnClick(panel->claimButton, [this] { ClaimClick(); });
        CloseOnClick(panel->closeButton);
    }
}

void ClaimStoreRewardWindowMediator::AddListeners() {
    CloseWindowOnRequest();
    _disposables += _typedView->ClaimClick.Subscribe([this] {
        // Copied before closing, so that the item and callback remain usable whatever closing does
        // to _data.
        const ClaimStoreRewardWindowData order = *_data;
        CloseWindow();
        order.StoreItem->TryToClaim(order.OnBought);
    });
}

void ClaimStoreRewardWindowMediator::SetMediatorData() { _typedView->SetReward(*_data->StoreItem); }

IRewardFee* ClaimStoreRewardWindowData::RewardFee() { return StoreItem ? StoreItem->Fee().get() : nullptr; }

// False without an item, and also for an item whose fee is null, since dynamic_cast of null gives
// null.
bool ClaimStoreRewardWindowData::IsAdVisible() const {
    return StoreItem && dynamic_cast<const RewardFeeAdd*>(StoreItem->Fee().get());
}
