#pragma once

#include <memory>

#include "framework/events/GameEvent.h"
#include "framework/systems/GameSystem.h"
#include "framework/systems/ISwitchable.h"
#include "rewards/wheel/WheelOfFortuneConfig.h"

class IWheelOfFortune;
class IWheelOfFortunePrefabContainer;
class Reward;
class WheelOfFortunePlayerData;

// Runs the wheel of fortune: it records spins, opens the window and pays the prizes.
// A prize is saved as pending when its spin starts, and leaves that list in the save that holds its payment.
// The wheels are built from the balance as it stands once the company's balance has been read.
class WheelOfFortuneSystem : public GameSystem, public ISwitchable<WheelMode> {
    REFLECTED(WheelOfFortuneSystem);

    // What outlives the system, which is made anew after a reset of progress.
    struct SharedState {
        // The free spin button gives the tutorial's spin, and the window has no way back.
        bool IsTutorialStage = false;
        // Spins land on the field with this index.
        bool ForceReward = false;
        int ForceRewardId = 0;
        WheelMode currentWheelMode = WheelMode::None;
        // What the A/B test chose. The system is made late in loading, after the tests, and takes it when it wakes.
        WheelMode abTestMode = WheelMode::None;
        // The window is open.
        bool WheelActive = false;
    };
    static SharedState& State();

    enum class ActionType { Opened, Closed, FreeSpin, ChipsSpin, AdSpin, VipSpin, ClaimSpecialReward };
    enum class SoundType { Spin, Click, Piggy, Gems, Popup, Reward, RewardBig, RewardMid };

    struct SetPendingReward : GameEvent {
        WheelRewardData rewardData;
    };
    struct ClaimPendingRewards : GameEvent {};
    struct SpecialRewardClaimed : GameEvent {};
    struct SpecialRewardsReset : GameEvent {};
    struct WheelAdWatchedEvent : GameEvent {};
    struct MixChipsOfferBought : GameEvent {};
    struct FreeSpinUsedEvent : GameEvent {};
    struct WheelSpinEvent : GameEvent {
        WheelType wheelType{};
    };
    struct WheelTypeChangeEvent : GameEvent {
        WheelType wheelType{};
        bool instantAnimation = false;
    };
    struct WheelSpinStateEvent : GameEvent {
        bool isSpinning = false;
    };
    struct WheelSoundPlayEvent : GameEvent {
        SoundType soundType{};
    };
    struct WheelOpenClose : GameEvent {
        explicit WheelOpenClose(bool open) : open(open) { State().WheelActive = open; }
        bool open;
    };
    struct WheelModeChange : GameEvent {
        ::WheelMode WheelMode{};
    };
    // The two reports for analytics.
    struct WheelDevToDevEvent : GameEvent {
        explicit WheelDevToDevEvent(ActionType actionType, const WheelRewardData* rewardData = nullptr);
        std::string wheelType;
        std::string action;
        int spinsInRow;
        std::string reward;
    };
    struct WheelSpinFirebaseEvent : GameEvent {
        WheelType wheelType{};
        ActionType actionType{};
        std::vector<WheelRewardData> rewardData;
    };

    static std::shared_ptr<Reward> CreateReward(const WheelRewardData& rewardData, int multiplier);
    static bool RewardIsTimeWarp(WheelRewardType type);
    static bool RewardIsChest(WheelRewardType type);
    static void PlaySound(SoundType sound);

    void AwakeSystem() override;
    void PostAwakeSystem() override;
    void RemoveSystem() override;
    int RemoveOrder() const override;

    WheelMode CurrentMode() const override { return State().currentWheelMode; }
    WheelMode DefaultMode() const override { return WheelMode::None; }
    void SwitchMode(WheelMode value) override;

    // Takes the two wheels of this stage and lays out their fields. The system finds its own stage when it wakes.
    void UseStage(Ref<IWheelOfFortunePrefabContainer> stage);
    void WheelOpenCloseWindow(bool visible, bool sendEvent);
    // The caller has taken the payment.
    void SpinWheel(ActionType actionType);
    void FreeSpinWheelTutorial();
    void ClaimReward(const WheelRewardData& rewardData, int multiplier);

    WheelType CurrentWheelType() const { return _currentWheelType; }
    const std::vector<WheelFieldData>& FieldDatas_Regular() const { return _wheelData.fieldDatas_regular; }
    const std::vector<WheelFieldData>& FieldDatas_VIP() const { return _wheelData.fieldDatas_vip; }
    // The player's, with their states.
    const std::vector<SpecialRewardData>& SpecialRewardDatas() const;

private:
    // Also again when the stage has gone with the world.
    void CreateStage();
    void CaptureWheels();
    void SpawnFields();
    void TutorialUpdate();
    void OpenWindow();
    void SendAwardEvent(ActionType actionType, const WheelRewardData& reward) const;
    void ClaimPending();
    void RestartSpecialRewardsIfAllClaimed();
    Ref<IWheelOfFortune> SelectedWheel() const;

    WheelType _currentWheelType = WheelType::Regular;
    Ref<IWheelOfFortune> _regularWheel;
    Ref<IWheelOfFortune> _vipWheel;
    Ref<IWheelOfFortunePrefabContainer> _prefabContainer;
    // The instance that it took from the pool, which it gives back.
    Ref<SceneObject> _pooledStage;
    Ref<WheelOfFortuneConfig> _config;
    Ref<WheelOfFortunePlayerData> _playerData;
    // The balance as it was when the system woke, or when it was read if that came later.
    WheelOfFortuneConfig::WheelData _wheelData;
    bool _captured = false;
    // A won time warp is under way and has not been paid yet.
    bool _warping = false;
    DisposableGroup _disposables;
};

DESCRIBE_ENUM(WheelOfFortuneSystem::SoundType, Spin, Click, Piggy, Gems, Popup, Reward, RewardBig, RewardMid);
