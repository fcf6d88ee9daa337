#pragma once

#include <memory>
#include <vector>

#include "engine/core/async/Task.h"
#include "engine/core/rx/Event.h"
#include "engine/scene/Template.h"
#include "framework/events/GameEvent.h"
#include "framework/values/BigValue.h"
#include "rewards/wheel/WheelOfFortuneSystem.h"
#include "rewards/wheel/WheelRewardGainAnimation.h"
#include "ui/window/ITutorialMessagePosition.h"
#include "ui/window/UIWindow.h"

class FreeSpinForAdItem;
class FreeSpinItem;
class Graphic;
class InfoButton;
class Image;
class LocalizedLabel;
class RecurringReward;
class RectTransform;
class Text;
class WheelOfFortunePrefabContainer;

// One prize of the row that unlocks after a number of spins.
class WheelOfFortuneSpecialReward : public Component {
    REFLECTED(WheelOfFortuneSpecialReward);

    // The player's special reward at that index, which the wheel system saves.
    void SetRewardData(int index);
    const std::vector<Ref<Graphic>>& VipWheelBgs() const { return _vipWheelBgs; }
    SpecialRewardState State() const;

    // "4h Time warp", "Gold chest", "50 Gold".
    static std::string NameText(const WheelRewardData& reward, const std::string& rewardName);

protected:
    virtual void UpdateVisuals();
    virtual void SetTexts();

private:
    void Awake() override;
    void OnDestroy() override { _disposables.Dispose(); }
    void SetState(SpecialRewardState state);
    void UnlockIfReached(int spins);
    void Claim();

    // Looked up each time: a new cycle or a reset of progress replaces the list.
    SpecialRewardData* Data() const;
    int _index = -1;
    const WheelOfFortuneConfig::RewardConfig* _rewardConfig = nullptr;
    std::vector<Ref<Graphic>> _vipWheelBgs;
    Ref<Image> _rewardIcon;
    Ref<Text> _rewardName;
    Ref<Text> _description;
    Ref<Button> _claimRewardButton;
    Ref<SceneObject> _claimPanel;
    Ref<SceneObject> _claimedPanel;
    Ref<SceneObject> _lockedPanel;
    Ref<InfoButton> _infoButton;
    DisposableGroup _disposables;
};

// One of the two buttons that choose the wheel; the chosen one grows, and so does its wheel's picture.
class WheelTypeChangeButton : public Component {
    REFLECTED(WheelTypeChangeButton);

private:
    void Awake() override;
    void OnDestroy() override { _disposables.Dispose(); }
    void Select(WheelType type, bool instant);

    WheelType _wheelType{};
    Ref<SceneObject> _selection;
    Ref<RectTransform> _buttonTransform;
    Ref<SceneObject> _wheelTransform;
    Vector2 _buttonTransformEnabledScale{1, 1};
    Vector3 _wheelTransformEnabledScale{1, 1, 1};
    float _animationDuration = 0.2f;
    Vector2 _originalSize;
    DisposableGroup _disposables;
};

// Moves groups of the window up or down by the wheel mode, where the plain wheel has fewer buttons.
class WheelOfFortuneWindowABTestController : public Component {
    REFLECTED(WheelOfFortuneWindowABTestController);

    struct ABTestVisualGroup {
        REFLECTED_RECORD(ABTestVisualGroup);
        Ref<RectTransform> rectTransform;
        float originalYPosition = 0;
    };

private:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override { _disposables.Dispose(); }
    void Apply();

    std::vector<ABTestVisualGroup> _elementsToMove;
    float _offsetY = 0;
    DisposableGroup _disposables;
};

using ContractTargetType = WheelRewardGainAnimation::ContractTargetType;

struct WheelOfFortuneSoundSetting {
    REFLECTED_RECORD(WheelOfFortuneSoundSetting);
    void PlayAudio() const;

    WheelOfFortuneSystem::SoundType soundType{};
    std::string soundName;
};

// The wheel of fortune's screen: currencies, spin buttons, the piggy bank, the choice of wheel and the row of special
// rewards, over the stage that shows the wheels. It raises an event per button; its mediator decides.
class WheelOfFortuneWindow : public UIWindow, public ITutorialMessagePosition {
    REFLECTED(WheelOfFortuneWindow);

    Event<> OnFreeSpinButtonClick;
    Event<> OnVipSpinButtonClick;
    Event<> OnTokenSpinButtonClick;
    Event<> OnBuyTokensButtonClick;
    Event<> OnPiggyBankButtonClick;
    Event<WheelType> OnWheelTypeButtonClick;

    void SetSoftCurrency(const BigValue& value);
    void SetIntermediateCurrency(int value);
    void SetHardCurrency(int value);
    void SetTokensCurrency(int value);
    void SetPiggyAmount(int value);
    void SetVipSpinAvailable(bool value);
    void SetButtonsBlocker(bool isSpinning);

    void ClearSpecialRewards();
    void SpawnSpecialRewards(const std::vector<SpecialRewardData>& datas);
    void SetSpecialRewardsData(const std::vector<SpecialRewardData>& datas);

    // In screen pixels; the empty rectangle for an unknown place.
    Rect GetContractTargetRect(ContractTargetType type) const;
    PositionAndPivot GetPositionAndPivot() const override;
    Ref<Button> BackButton() const override;

    const std::shared_ptr<FreeSpinItem>& GetFreeSpinItem() const { return _freeSpinItem; }
    const std::shared_ptr<FreeSpinForAdItem>& GetFreeSpinForAdItem() const { return _freeSpinForAdItem; }
    // A spin is under way.
    bool Spinning() const;

private:
    void Awake() override;
    void OnDestroy() override;
    void AddListeners() override;
    void RemoveListeners() override;
    // The stage is shown exactly while the window is, however the window came or went.
    void OnShowAnimationStartHandler() override;
    void OnHideAnimationStartHandler() override;
    Task<> SettleStage(bool visible);
    void ReadTexts();
    void RefreshFreeSpinButton();
    // The piggy bank and the choice of wheel belong to the full wheel alone.
    void ShowExtras(WheelMode mode);
    // The wheel takes the room between what the window shows above and below it. While the wheel's lesson runs, the
    // host's words take a band of their own above the spin buttons, and what the lesson is not about steps aside.
    void FitStage();
    // How far the lesson lowers the spin buttons to let the wheel grow towards its usual size, in pixels.
    float LessonDrop(float roomBelow, float roomAbove) const;
    // The VIP wheel needs a subscription for all but its own spin; without one this offers it.
    bool CanClickButton() const;
    void Press(const Event<>& event, bool gated);
    void Close();
    void FadeVipBackgrounds(WheelType type, bool instant);
    void PlaySound(WheelOfFortuneSystem::SoundType type) const;

    std::vector<Ref<Graphic>> _vipWheelBgs;
    // Names the wheel in use.
    Ref<LocalizedLabel> _title;
    std::string _regularTitleKey = "luckywheel_title";
    std::string _vipTitleKey = "luckywheel_vip_title";
    Ref<SceneObject> _buttonsBlocker;
    Ref<SceneObject> _spinButtonsContainer;
    Ref<SceneObject> _vipSpinButtonContainer;
    Ref<Button> _closeButton;
    Ref<Button> _freeSpinButton;
    Ref<Button> _vipSpinButton;
    Ref<Button> _tokenSpinButton;
    Ref<Button> _buyTokensButton;
    Ref<Button> _getMoreTokensButton;
    Ref<Button> _piggyBankButton;
    Ref<Button> _regularWheelButton;
    Ref<Button> _vipWheelButton;
    Ref<Text> _softLabel;
    Ref<Text> _intermediateLabel;
    Ref<Text> _hardLabel;
    Ref<Text> _tokensLabel;
    Ref<Text> _piggyAmountText;
    Ref<Text> _freeSpinButtonText;
    Ref<Text> _freeSpinTimerText;
    Template<WheelOfFortuneSpecialReward> _specialRewardPrefab;
    Ref<SceneObject> _specialRewardsContainer;
    std::vector<Ref<WheelOfFortuneSpecialReward>> _specialRewards;
    Ref<RectTransform> _hardCurrencyTarget;
    Ref<RectTransform> _tokensTarget;
    Ref<RectTransform> _piggyBankTarget;
    Ref<RectTransform> _wheelRewardTarget;
    Ref<RectTransform> _researchPointsTarget;
    Ref<RectTransform> _cardsTarget;
    Ref<SceneObject> _badge;
    Ref<Text> _badgeLabel;
    Ref<SceneObject> _freeSpinAdImage;
    std::shared_ptr<FreeSpinItem> _freeSpinItem;
    std::shared_ptr<FreeSpinForAdItem> _freeSpinForAdItem;
    Ref<RecurringReward> _freeSpinReward;
    Ref<RecurringReward> _freeSpinForAdReward;
    std::string _nextFreeSpinTranslatedText;
    std::string _freeSpinTranslatedText;
    std::string _spinTranslatedText;
    std::vector<WheelOfFortuneSoundSetting> _sounds;
    Ref<RectTransform> _tutorialMessagePosition;
    // The wheel keeps below the lowest of these that is shown, and above the highest of those.
    std::vector<Ref<RectTransform>> _stageRoomAbove;
    std::vector<Ref<RectTransform>> _stageRoomBelow;
    // Shown only while the wheel's lesson runs, and hidden then.
    Ref<SceneObject> _lessonBand;
    std::vector<Ref<SceneObject>> _hiddenInLesson;
    // What comes down together, the spin buttons and the host's words over them, where the lesson leaves the wheel
    // short of its usual size; where each stands when nothing is lowered, and how far they are lowered now (pixels).
    std::vector<Ref<RectTransform>> _loweredInLesson;
    std::vector<float> _loweredFrom;
    float _lowered = 0;
    Ref<WheelOfFortunePrefabContainer> _stage;
    DisposableGroup _disposablesAwake;
    Subscription _sound;
    Subscription _stageCheck;
};
