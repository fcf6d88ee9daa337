#pragma once

#include <functional>
#include <memory>

#include "engine/core/rx/ReactiveProperty.h"
#include "framework/values/BigValue.h"
#include "framework/values/CurrencyContract.h"
#include "rewards/fees/IMediatorDataWithFee.h"
#include "rewards/fees/RewardFeeAdd.h"
#include "ui/binding/Mediator.h"
#include "ui/window/IResourceBound.h"
#include "ui/window/UIWindow.h"

class Button;
class CurrencyPanel;
class IRewardDisplayData;
class RewardPanel;
class Text;

// A drone's drop that asks for a video: the reward, the player's currencies, and a choice to watch or to decline.
class IClaimAirdropRewardWindow : public IResourceBound {
public:
    virtual void SetReward(const std::shared_ptr<IRewardDisplayData>& rewardDisplayData) = 0;
    virtual void SetSoftCurrency(BigValue value) = 0;
    virtual void SetResearchCurrency(int value) = 0;
    virtual void SetHardCurrency(int value) = 0;

    Event<> ClaimRewardClick;
};

class ClaimAirdropRewardWindow : public UIWindow, public IClaimAirdropRewardWindow {
    REFLECTED(ClaimAirdropRewardWindow);

    void SetReward(const std::shared_ptr<IRewardDisplayData>& rewardDisplayData) override;
    void SetSoftCurrency(BigValue value) override;
    void SetResearchCurrency(int value) override;
    void SetHardCurrency(int value) override;
    // Where the reward's coins start their flight.
    Rect GetResourceBounds(ResourceType currencyType) const override;

protected:
    void AddListeners() override;

private:
    Ref<Button> _watchAdButton;
    Ref<Button> _closeButton;
    Ref<RewardPanel> _rewardPanel;
    Ref<CurrencyPanel> _currencyPanel;
    Ref<Text> _claimText;
};

struct ClaimAirdropWindowData : MediatorData, IMediatorDataWithFee {
    explicit ClaimAirdropWindowData(VideoPlacement placement) : VideoAdFee(placement, AdRewardType::Airdrop) {}

    ReadOnlyReactiveProperty<BigValue> SoftCurrency;
    ReadOnlyReactiveProperty<int> ResearchPoints;
    ReadOnlyReactiveProperty<int> HardCurrency;
    RewardFeeAdd VideoAdFee;
    std::shared_ptr<IRewardDisplayData> RewardDisplayData;
    // Disposing it grants the reward.
    std::shared_ptr<CurrencyContractBase> CurrencyContract;
    // True after a watched video, false when the player declines or the window goes otherwise; called once.
    std::function<void(bool)> ResultCallback;
    bool Reported = false;

    void Report(bool adWatched);
    IRewardFee* RewardFee() override { return &VideoAdFee; }
    bool IsAdVisible() const override { return true; }
};

// Pays the drop after a watched video. A video that fails leaves the window open, and the player may try again.
class ClaimAirdropRewardWindowMediator : public Mediator<ClaimAirdropWindowData, ClaimAirdropRewardWindow> {
protected:
    void AddListeners() override;
    void SetMediatorData() override;
    void ClearMediatorData() override;

private:
    void Claim();
    void Decline();
    void PlayReward(const std::shared_ptr<ClaimAirdropWindowData>& data);
};
