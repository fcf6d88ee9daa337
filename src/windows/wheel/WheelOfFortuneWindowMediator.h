#pragma once

#include "rewards/fees/RewardFeeAdd.h"
#include "ui/binding/Mediator.h"
#include "windows/wheel/WheelOfFortuneWindow.h"
#include "windows/wheel/WheelOfFortuneWindowData.h"

// Decides what the wheel window's buttons do: pays for spins, spins, and opens the side windows.
class WheelOfFortuneWindowMediator : public Mediator<WheelOfFortuneWindowData, WheelOfFortuneWindow> {
public:
    using WheelOfFortuneWindowData = ::WheelOfFortuneWindowData;

    // The side windows, as the buttons open them.
    static void OpenNoTokensWindow();
    static void OpenPiggyBankWindow(const Ref<WheelOfFortuneWindow>& wheelWindow);

private:
    void OnRegister() override;
    void OnOpen();
    void AddListeners() override;
    void SetMediatorData() override;
    void RebuildSpecialRewards();
    void OnFreeSpin();
    void OnTokenSpin();
    void Fly(const WheelRewardGainAnimation& flight);

    Ref<WheelOfFortuneSystem> _system;
};

// A prize that may be doubled for a video. Nothing in the game opens it yet.
class WheelOfFortuneDoubleRewardWindow : public UIWindow {
    REFLECTED(WheelOfFortuneDoubleRewardWindow);

    Event<int> OnClaimButtonClick;
    void OnClaimButtonClickHandler(int multiplier) { OnClaimButtonClick(multiplier); }

private:
    void AddListeners() override;

    Ref<Button> _claimX1Button;
    Ref<Button> _claimX2Button;
};

struct WheelOfFortuneDoubleRewardWindowData : MediatorData {
    WheelRewardData RewardData;
    std::shared_ptr<RewardFeeAdd> VideoAdFee;
};

class WheelOfFortuneDoubleRewardWindowMediator
    : public Mediator<WheelOfFortuneDoubleRewardWindowData, WheelOfFortuneDoubleRewardWindow> {
    void AddListeners() override;
    void Claim(int multiplier);
};
