#pragma once

#include "rewards/fees/IMediatorDataWithFee.h"
#include "ui/binding/Mediator.h"
#include "ui/window/UIWindow.h"

class AStoreItem;
class LurvanCustomStoreItemButton;
class ManagerDetailsPanelBase;
class StoreItemDetailsPanel;

class IClaimStoreRewardWindow {
public:
    virtual ~IClaimStoreRewardWindow() = default;

    virtual void SetReward(const AStoreItem& item) = 0;

    Event<> ClaimClick;
};

// Shows an item before it is bought, in the panel for cards, for a chest or for anything else.
class ClaimStoreRewardWindow : public UIWindow, public IClaimStoreRewardWindow {
    REFLECTED(ClaimStoreRewardWindow);

    void SetReward(const AStoreItem& item) override;
    Ref<Button> BackButton() const override { return _shownCloseButton; }

private:
    void AddListeners() override;

    Ref<ManagerDetailsPanelBase> _managerPanel;
    Ref<LurvanCustomStoreItemButton> _managerPrice;
    Ref<StoreItemDetailsPanel> _chestPanel;
    Ref<StoreItemDetailsPanel> _defaultPanel;
    Ref<Button> _shownCloseButton;
};

struct ClaimStoreRewardWindowData : MediatorData, IMediatorDataWithFee {
    std::shared_ptr<AStoreItem> StoreItem;
    // May be empty.
    std::function<void()> OnBought;

    IRewardFee* RewardFee() override;
    // The item's price is a video.
    bool IsAdVisible() const override;
};

class ClaimStoreRewardWindowMediator : public Mediator<ClaimStoreRewardWindowData, IClaimStoreRewardWindow> {
    void AddListeners() override;
    void SetMediatorData() override;
};
