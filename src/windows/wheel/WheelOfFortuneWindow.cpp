/*
 * Drives the wheel window: its buttons, currency labels, free-spin timer and badge, the row of
 * special rewards, and the room left for the wheel stage behind it. The parts mostly talk through
 * EventsManager: a wheel-type event restyles the type buttons, title and backgrounds, a spin-state
 * event blocks the buttons, and sound events reach the window's own sound list. Special rewards
 * keep no state of their own but read and write the player data by index, so views must be
 * cleared, spawned and then given their data in that order. While open, the window measures its
 * parts every late update and hands the stage the free rectangle between them.
 */
#include "windows/wheel/WheelOfFortuneWindow.h"

#include "config/abtest/AbTestEntry.h"
#include "economy/inventory/AwardEvent.h"
#include "engine/app/Screen.h"
#include "engine/core/reflection/Describe.h"
#include "engine/core/rx/Observable.h"
#include "engine/core/tween/Tween.h"
#include "engine/scene/ObjectTweens.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "framework/events/EventsManager.h"
#include "framework/settings/GameSettings.h"
#include "framework/systems/Systems.h"
#include "rewards/Reward.h"
#include "rewards/recurring/RecurringFreeRewardSystem.h"
#include "rewards/recurring/RecurringReward.h"
#include "rewards/wheel/FreeSpinItem.h"
#include "rewards/wheel/WheelOfFortunePlayerData.h"
#include "store/StoreItemSettings.h"
#include "ui/localization/Localize.h"
#include "ui/localization/LocalizedLabel.h"
#include "ui/screen/SafeAreaPortrait.h"
#include "ui/tooltips/InfoButton.h"
#include "windows/store/StoreCommands.h"
#include "windows/wheel/WheelOfFortunePrefabContainer.h"
#include "world/audio/BrintAudioSystem.h"

// Methods below never assign these members, and they test the object references for null before
// use, so a layout may leave parts out.
DESCRIBE(WheelOfFortuneSpecialReward) {
    type.Base<Component>()
        .Field("vipWheelBgs", &WheelOfFortuneSpecialReward::_vipWheelBgs)
        .Field("rewardIcon", &WheelOfFortuneSpecialReward::_rewardIcon)
        .Field("rewardName", &WheelOfFortuneSpecialReward::_rewardName)
        .Field("description", &WheelOfFortuneSpecialReward::_description)
        .Field("claimRewardButton", &WheelOfFortuneSpecialReward::_claimRewardButton)
        .Field("claimPanel", &WheelOfFortuneSpecialReward::_claimPanel)
        .Field("claimedPanel", &WheelOfFortuneSpecialReward::_claimedPanel)
        .Field("lockedPanel", &WheelOfFortuneSpecialReward::_lockedPanel)
        .Field("infoButton", &WheelOfFortuneSpecialReward::_infoButton);
}

// One class serves both wheel types: `_wheelType` tells a button which type it stands for, and
// Select compares the event's type with it.
DESCRIBE(WheelTypeChangeButton) {
    type.Base<Component>()
        .Field("wheelType", &WheelTypeChangeButton::_wheelType)
        .Field("selection", &WheelTypeChangeButton::_selection)
        .Field("buttonTransform", &WheelTypeChangeButton::_buttonTransform)
        .Field("wheelTransform", &WheelTypeChangeButton::_wheelTransform)
        .Field("buttonTransformEnabledScale", &WheelTypeChangeButton::_buttonTransformEnabledScale)
        .Field("wheelTransformEnabledScale", &WheelTypeChangeButton::_wheelTransformEnabledScale)
        .Field("animationDuration", &WheelTypeChangeButton::_animationDuration);
}

// `originalYPosition` is left out on purpose: Awake reads it from the layout, so a value given
// here would be overwritten.
DESCRIBE(WheelOfFortuneWindowABTestController::ABTestVisualGroup) {
    type.Field("rectTransform", &WheelOfFortuneWindowABTestController::ABTestVisualGroup::rectTransform);
}

DESCRIBE(WheelOfFortuneWindowABTestController) {
    type.Base<Component>()
        .Field("elementsToMove", &WheelOfFortuneWindowABTestController::_elementsToMove)
        .Field("offsetY", &WheelOfFortuneWindowABTestController::_offsetY);
}

DESCRIBE(WheelOfFortuneSoundSetting) {
    type.Field("soundType", &WheelOfFortuneSoundSetting::soundType)
        .Field("soundName", &WheelOfFortuneSoundSetting::soundName);
}

// Only what the layout supplies is named here. Running state such as `_lowered`, `_loweredFrom`
// and `_stage` is filled in by FitStage.
DESCRIBE(WheelOfFortuneWindow) {
    type.Base<UIWindow>()
        .Field("vipWheelBgs", &WheelOfFortuneWindow::_vipWheelBgs)
        .Field("title", &WheelOfFortuneWindow::_title)
        .Field("regularTitleKey", &WheelOfFortuneWindow::_regularTitleKey)
        .Field("vipTitleKey", &WheelOfFortuneWindow::_vipTitleKey)
        .Field("buttonsBlocker", &WheelOfFortuneWindow::_buttonsBlocker)
        .Field("spinButtonsContainer", &WheelOfFortuneWindow::_spinButtonsContainer)
        .Field("vipSpinButtonContainer", &WheelOfFortuneWindow::_vipSpinButtonContainer)
        .Field("closeButton", &WheelOfFortuneWindow::_closeButton)
        .Field("freeSpinButton", &WheelOfFortuneWindow::_freeSpinButton)
        .Field("vipSpinButton", &WheelOfFortuneWindow::_vipSpinButton)
        .Field("tokenSpinButton", &WheelOfFortuneWindow::_tokenSpinButton)
        .Field("buyTokensButton", &WheelOfFortuneWindow::_buyTokensButton)
        .Field("getMoreTokensButton", &WheelOfFortuneWindow::_getMoreTokensButton)
        .Field("piggyBankButton", &WheelOfFortuneWindow::_piggyBankButton)
        .Field("regularWheelButton", &WheelOfFortuneWindow::_regularWheelButton)
        .Field("vipWheelButton", &WheelOfFortuneWindow::_vipWheelButton)
        .Field("softLabel", &WheelOfFortuneWindow::_softLabel)
        .Field("intermediateLabel", &WheelOfFortuneWindow::_intermediateLabel)
        .Field("hardLabel", &WheelOfFortuneWindow::_hardLabel)
        .Field("tokensLabel", &WheelOfFortuneWindow::_tokensLabel)
        .Field("piggyAmountText", &WheelOfFortuneWindow::_piggyAmountText)
        .Field("freeSpinButtonText", &WheelOfFortuneWindow::_freeSpinButtonText)
        .Field("freeSpinTimerText", &WheelOfFortuneWindow::_freeSpinTimerText)
        .Field("specialRewardPrefab", &WheelOfFortuneWindow::_specialRewardPrefab)
        .Field("specialRewardsContainer", &WheelOfFortuneWindow::_specialRewardsContainer)
        .Field("hardCurrencyTarget", &WheelOfFortuneWindow::_hardCurrencyTarget)
        .Field("tokensTarget", &WheelOfFortuneWindow::_tokensTarget)
        .Field("piggyBankTarget", &WheelOfFortuneWindow::_piggyBankTarget)
        .Field("wheelRewardTarget", &WheelOfFortuneWindow::_wheelRewardTarget)
        .Field("researchPointsTarget", &WheelOfFortuneWindow::_researchPointsTarget)
        .Field("cardsTarget", &WheelOfFortuneWindow::_cardsTarget)
        .Field("badge", &WheelOfFortuneWindow::_badge)
        .Field("badgeLabel", &WheelOfFortuneWindow::_badgeLabel)
        .Field("freeSpinAdImage", &WheelOfFortuneWindow::_freeSpinAdImage)
        .Field("freeSpinItem", &WheelOfFortuneWindow::_freeSpinItem)
        .Field("freeSpinForAdItem", &WheelOfFortuneWindow::_freeSpinForAdItem)
        .Field("sounds", &WheelOfFortuneWindow::_sounds)
        .Field("tutorialMessagePosition", &WheelOfFortuneWindow::_tutorialMessagePosition)
        .Field("stageRoomAbove", &WheelOfFortuneWindow::_stageRoomAbove)
        .Field("stageRoomBelow", &WheelOfFortuneWindow::_stageRoomBelow)
        .Field("lessonBand", &WheelOfFortuneWindow::_lessonBand)
        .Field("hiddenInLesson", &WheelOfFortuneWindow::_hiddenInLesson)
        .Field("loweredInLesson", &WheelOfFortuneWindow::_loweredInLesson);
}

namespace {

using System = WheelOfFortuneSystem;
using Sound = System::SoundType;

// Dereferenced without a test, so the settings must be available before anything here asks for
// them. The same holds for the player data below.
const WheelOfFortuneConfig& Config() { return *GameSettings::GetSetting<WheelOfFortuneConfig>(); }
// Gives a changeable reference: special rewards write their state straight into it.
WheelOfFortunePlayerData& PlayerData() { return *GameSettings::GetSetting<WheelOfFortunePlayerData>(); }
WheelMode Mode() { return System::State().currentWheelMode; }

// Sent as an event rather than played here, so that a special reward, which has no sound list, can
// use the window's list through PlaySound.
void SendSound(Sound sound) { EventsManager::SendEvent(System::WheelSoundPlayEvent{.soundType = sound}); }

void SetShown(const Ref<SceneObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

void FadeGraphics(const std::vector<Ref<Graphic>>& graphics, float alpha, float seconds) {
    for (const Ref<Graphic>& graphic : graphics) {
        if (!graphic) continue;
        // An earlier fade still running would go on writing the alpha and fight the new one, so it
        // ends first, also when the new value is set at once.
        Tweens::Kill(*graphic);
        if (seconds <= 0) {
            graphic->SetAlpha(alpha);
        } else {
            ObjectTweens::Fade(*graphic, alpha, seconds);
        }
    }
}

}  // namespace

// ---- Special rewards
// -------------------------------------------------------------------------------------------------

void WheelOfFortuneSpecialReward::Awake() {
    // Progress can reach the required count while the view is on screen; this unlocks it then.
    // Spins made before the view got its data are caught in SetRewardData.
    _disposables += PlayerData().SpinsProgress.Subscribe([this](int spins) { UnlockIfReached(spins); });
    _disposables += EventsManager::AddListener<LanguageChangedGameEvent>([this] { SetTexts(); });
    if (_claimRewardButton) _disposables += _claimRewardButton->OnClick().Subscribe([this] { Claim(); });
}

// Without data the reward counts as Locked, so Claim and the panels have a defined case to work
// with.
SpecialRewardState WheelOfFortuneSpecialReward::State() const {
    return Data() ? Data()->rewardState : SpecialRewardState::Locked;
}

// Looks the entry up anew on each call, since a pointer into the vector would dangle if the vector
// were refilled. An index outside the list gives null, which callers must test.
SpecialRewardData* WheelOfFortuneSpecialReward::Data() const {
    std::vector<SpecialRewardData>& datas = PlayerData().specialRewardDatas;
    return _index >= 0 && _index < static_cast<int>(datas.size()) ? &datas[_index] : nullptr;
}

void WheelOfFortuneSpecialReward::SetRewardData(int index) {
    _index = index;
    SpecialRewardData* data = Data();
    if (!data) return;
    // The config has to be in place before SetTexts, which takes the reward's name from it.
    _rewardConfig = Config().GetRewardConfig(data->rewardData.rewardType);
    if (_rewardIcon && _rewardConfig) _rewardIcon->SetSprite(_rewardConfig->rewardIcon);
    SetTexts();
    // Unlocks at once when the spins were already made, for instance 12 spins against 10 required.
    UnlockIfReached(PlayerData().SpinsProgress.Value());
    if (_infoButton) {
        const std::shared_ptr<Reward> reward = System::CreateReward(data->rewardData, 1);
        if (reward) _infoButton->SetRewardData(reward->RewardDisplayData());
    }
    // Needed even after the unlock check, because that refreshes the panels only when the state
    // really changes. A reward that is already claimed or still locked gets its panels here.
    UpdateVisuals();
}

// Moves only from Locked to Unlocked. With 10 spins required, 9 does nothing, 10 unlocks, and 11
// finds the state changed and does nothing; a claimed reward never falls back to Unlocked.
void WheelOfFortuneSpecialReward::UnlockIfReached(int spins) {
    if (Data() && State() == SpecialRewardState::Locked && spins >= Data()->spinsRequired)
        SetState(SpecialRewardState::Unlocked);
}

void WheelOfFortuneSpecialReward::SetState(SpecialRewardState state) {
    if (!Data()) return;
    // The data is written first, as the two refreshes below read the state back from it.
    Data()->SetState(state);
    UpdateVisuals();
    SetTexts();
}

// Exactly one state matches, so at most one of the three panels shows. The info button is kept for
// chests that are not yet claimed.
void WheelOfFortuneSpecialReward::UpdateVisuals() {
    const SpecialRewardState state = State();
    SetShown(_claimPanel, state == SpecialRewardState::Unlocked);
    SetShown(_claimedPanel, state == SpecialRewardState::Claimed);
    SetShown(_lockedPanel, state == SpecialRewardState::Locked);
    if (_rewardName) _rewardName->Node().SetActive(state != SpecialRewardState::Claimed);
    const bool chest = Data() && System::RewardIsChest(Data()->rewardData.rewardType);
    if (_infoButton) _infoButton->Node().SetActive(state != SpecialRewardState::Claimed && chest);
}

// Time warps carry their length in the label instead of an amount, and chests and the VIP spin
// show the bare name. The rest get the amount in front: 50 of "Tokens" reads "50 Tokens".
std::string WheelOfFortuneSpecialReward::NameText(const WheelRewardData& reward, const std::string& rewardName) {
    switch (reward.rewardType) {
        case WheelRewardType::TimeWarp_15min: return "15min " + rewardName;
        case WheelRewardType::TimeWarp_1h: return "1h " + rewardName;
        case WheelRewardType::TimeWarp_4h: return "4h " + rewardName;
        case WheelRewardType::TimeWarp_24h: return "24h " + rewardName;
        case WheelRewardType::SilverChest:
        case WheelRewardType::GoldChest:
        case WheelRewardType::DiamondChest:
        case WheelRewardType::VIPSPIN: return rewardName;
        default: return std::to_string(reward.rewardAmount) + " " + rewardName;
    }
}

// Runs again on a language change and on each state change, since both alter the description. A
// locked reward that needs 10 spins starts with "10x ".
void WheelOfFortuneSpecialReward::SetTexts() {
    if (!Data()) return;
    if (_rewardName) {
        const std::string name = _rewardConfig ? _rewardConfig->RewardName() : std::string();
        _rewardName->SetText(NameText(Data()->rewardData, name));
    }
    if (!_description) return;
    switch (State()) {
        case SpecialRewardState::Locked:
            _description->SetText(std::to_string(Data()->spinsRequired) + "x " +
                                  Localize::Text("luckywheel_specialrewards_spins"));
            break;
        case SpecialRewardState::Unlocked: _description->SetText(Localize::Text("claim")); break;
        case SpecialRewardState::Claimed: _description->SetText(Localize::Text("luckywheel_claimed")); break;
    }
}

void WheelOfFortuneSpecialReward::Claim() {
    // The state test makes a second click harmless: after the first claim the state is Claimed and
    // nothing more is granted.
    if (!Data() || State() != SpecialRewardState::Unlocked) return;
    SendSound(Sound::Click);
    // A copy, so that the analytics event at the end describes the reward as it was when claimed,
    // whatever the listeners in between do to the player data.
    const WheelRewardData rewardData = Data()->rewardData;
    const std::shared_ptr<Reward> reward = System::CreateReward(rewardData, 1);
    // Nothing has changed yet at this point, so a reward that can't be created stays Unlocked and
    // can be claimed later.
    if (!reward) return;
    reward->ClaimReward(reward->DefaultVisualData(), GainType::Earned);
    // Set before the events go out, so that listeners reading the player data already find the
    // reward claimed.
    SetState(SpecialRewardState::Claimed);
    EventsManager::SendEvent<System::SpecialRewardClaimed>();
    EventsManager::SendEvent(AwardEvent(*reward, AwardSource::LuckyWheelSpecialRewards, AwardPayType::Free));
    EventsManager::SendEvent(System::WheelDevToDevEvent(System::ActionType::ClaimSpecialReward, &rewardData));
}

// ---- Wheel-type buttons
// ----------------------------------------------------------------------------------------------

void WheelTypeChangeButton::Awake() {
    // Remembered before any resize, so that Select always scales from the same size. With a scale
    // of 1.2 a width of 100 becomes 120 each time, never 144.
    if (_buttonTransform) _originalSize = _buttonTransform->SizeDelta();
    _disposables += EventsManager::AddListener<System::WheelTypeChangeEvent>(
        [this](const System::WheelTypeChangeEvent& event) { Select(event.wheelType, event.instantAnimation); });
}

// Every button hears of every change: the one whose type matches grows, the others go back to
// normal. Selecting the same type twice is harmless, as the targets are absolute sizes.
void WheelTypeChangeButton::Select(WheelType type, bool instant) {
    const bool selected = type == _wheelType;
    SetShown(_selection, selected);
    // Zero seconds stands for "no animation" in both branches below, so an instant switch and a
    // zero duration take the same path.
    const float seconds = instant ? 0 : _animationDuration;
    if (_buttonTransform) {
        RectTransform& button = *_buttonTransform;
        ObjectTweens::Kill(button);
        const Vector2 size = selected ? _originalSize * _buttonTransformEnabledScale : _originalSize;
        if (seconds <= 0) {
            button.SetSizeDelta(size);
        } else {
            // OutBack runs a little past the target and then settles, so the size briefly exceeds
            // the selected one.
            ObjectTweens::Resize(button, size, seconds).SetEase(Ease::OutBack);
        }
    }
    if (_wheelTransform) {
        ObjectTweens::Kill(*_wheelTransform);
        const Vector3 scale = selected ? _wheelTransformEnabledScale : Vector3(1);
        if (seconds <= 0) {
            _wheelTransform->SetLocalScale(scale);
        } else {
            ObjectTweens::Scale(*_wheelTransform, scale, seconds).SetEase(Ease::OutBack);
        }
    }
}

// ---- The layout of the plain wheel
// -----------------------------------------------------------------------------------

void WheelOfFortuneWindowABTestController::Awake() {
    // The layout's own heights are recorded once, before Apply first moves anything. Reading them
    // later would take in an offset already applied.
    for (ABTestVisualGroup& group : _elementsToMove) {
        if (group.rectTransform) group.originalYPosition = group.rectTransform->AnchoredPosition().y;
    }
    _disposables += EventsManager::AddListener<System::WheelModeChange>([this] { Apply(); });
    // So that everything that follows the mode takes the one the tests chose.
    _disposables += EventsManager::AddListener<AbTest::ABTestSetupGameEvent>([] {
        System::WheelModeChange change;
        change.WheelMode = Mode();
        EventsManager::SendEvent(change);
    });
}

void WheelOfFortuneWindowABTestController::OnEnable() { Apply(); }

// Works from the recorded height, so repeated calls don't add up: with a height of 300 and an
// offset of -40 the part stands at 260 however often this runs, and at 300 in the other modes.
void WheelOfFortuneWindowABTestController::Apply() {
    const float offset = Mode() == WheelMode::Regular ? _offsetY : 0;
    for (const ABTestVisualGroup& group : _elementsToMove) {
        if (!group.rectTransform) continue;
        const Vector2 at = group.rectTransform->AnchoredPosition();
        group.rectTransform->SetAnchoredPosition({at.x, group.originalYPosition + offset});
    }
}

// ---- Sounds
// ----------------------------------------------------------------------------------------------------------

void WheelOfFortuneSoundSetting::PlayAudio() const {
    // Without an audio system the sound is simply skipped.
    if (const auto audio = Systems::Find<BrintAudioSystem>()) audio->Play(soundName);
}

// ---- The window
// ------------------------------------------------------------------------------------------------------

void WheelOfFortuneWindow::Awake() {
    View::Awake();
    // These two listeners live from Awake to OnDestroy, in a group apart from what AddListeners
    // subscribes, so the window follows the wheel type and the blocker even before it is opened.
    _disposablesAwake +=
        EventsManager::AddListener<System::WheelTypeChangeEvent>([this](const System::WheelTypeChangeEvent& event) {
            FadeVipBackgrounds(event.wheelType, event.instantAnimation);
        });
    _disposablesAwake += EventsManager::AddListener<System::WheelSpinStateEvent>(
        [this](const System::WheelSpinStateEvent& event) { SetButtonsBlocker(event.isSpinning); });
}

void WheelOfFortuneWindow::OnDestroy() {
    _disposablesAwake.Dispose();
    _sound.Dispose();
    View::OnDestroy();
}

void WheelOfFortuneWindow::AddListeners() {
    // The second argument of Press says whether the VIP subscription check applies. Only the VIP
    // spin button goes without it.
    OnClick(_closeButton, [this] { Close(); });
    OnClick(_freeSpinButton, [this] { Press(OnFreeSpinButtonClick, true); });
    OnClick(_vipSpinButton, [this] { Press(OnVipSpinButtonClick, false); });
    OnClick(_tokenSpinButton, [this] { Press(OnTokenSpinButtonClick, true); });
    OnClick(_buyTokensButton, [this] { Press(OnBuyTokensButtonClick, true); });
    OnClick(_getMoreTokensButton, [this] { Press(OnBuyTokensButtonClick, true); });
    OnClick(_piggyBankButton, [this] { Press(OnPiggyBankButtonClick, true); });
    OnClick(_regularWheelButton, [this] {
        SendSound(Sound::Click);
        // The VIP spin that was won is taken first.
        if (PlayerData().VipSpinAvailable.Value()) return;
        OnWheelTypeButtonClick(WheelType::Regular);
    });
    OnClick(_vipWheelButton, [this] {
        SendSound(Sound::Click);
        OnWheelTypeButtonClick(WheelType::VIP);
    });

    // Both rewards must be fetched before the first RefreshFreeSpinButton below, which returns
    // early while either is null.
    const auto timers = Systems::Get<RecurringFreeRewardSystem>();
    _freeSpinReward = timers->GetRecurringReward(RecurringRewardType::FreeSpin);
    _freeSpinForAdReward = timers->GetRecurringReward(RecurringRewardType::FreeSpinForAd);
    _disposables += EventsManager::AddListener<LanguageChangedGameEvent>([this] {
        ReadTexts();
        RefreshFreeSpinButton();
    });
    // Once a second in real time, so the countdown keeps moving even if game time is slowed or
    // paused.
    _disposables += Observables::Interval(1, TimeKind::Real).Subscribe([this] { RefreshFreeSpinButton(); });
    // Kept in its own field, which RemoveListeners leaves alone and OnDestroy ends. The test keeps
    // a second opening from subscribing again.
    if (!_sound)
        _sound = EventsManager::AddListener<System::WheelSoundPlayEvent>(
            [this](const System::WheelSoundPlayEvent& event) { PlaySound(event.soundType); });
    ReadTexts();
    RefreshFreeSpinButton();

    ShowExtras(Mode());
    // Once right away, so that the stage has its room from the start, then each late update, after
    // the frame's ordinary updates may have moved the parts.
    FitStage();
    _disposables += Observables::EveryLateUpdate().Subscribe([this] { FitStage(); });
    // The mode may change while the window is open; the event comes before the system has switched.
    _disposables += EventsManager::AddListener<System::WheelModeChange>(
        [this](const System::WheelModeChange& change) { ShowExtras(change.WheelMode); });
}

void WheelOfFortuneWindow::ShowExtras(WheelMode mode) {
    // The piggy bank and the choice between wheels belong to the full mode only; the other modes
    // hide all three buttons.
    const bool all = mode == WheelMode::All;
    for (const Ref<Button>& button : {_piggyBankButton, _regularWheelButton, _vipWheelButton}) {
        if (button) button->Node().SetActive(all);
    }
}

void WheelOfFortuneWindow::FitStage() {
    // Parts are shown or hidden before anything is measured, because only active ones take room
    // from the stage below.
    const bool lesson = System::State().IsTutorialStage;
    SetShown(_lessonBand, lesson);
    for (const Ref<SceneObject>& part : _hiddenInLesson) SetShown(part, !lesson);
    const Vector2 screen = Screen::Size();
    // Starts with the whole screen, y counted upwards, and narrows it. On a screen 1920 tall,
    // parts above with lower edges at 1600 and 1500 give a top of 1500; parts below reaching up to
    // 400 and 620 give a bottom of 620, leaving 880.
    float top = screen.y, bottom = 0;
    for (const Ref<RectTransform>& above : _stageRoomAbove)
        if (above && above->Node().ActiveInHierarchy()) top = std::min(top, above->ScreenRect().y);
    for (const Ref<RectTransform>& below : _stageRoomBelow)
        if (below && below->Node().ActiveInHierarchy()) bottom = std::max(bottom, below->ScreenRect().Max().y);
    // Looked up until found, so the window may open before the stage exists; until then no drop is
    // made and no room handed over.
    if (!_stage) _stage = Scene::FindFirst<WheelOfFortunePrefabContainer>();
    // Measured as if nothing were lowered, so that the drop settles rather than feeds on itself.
    const float drop = lesson ? LessonDrop(bottom + _lowered, top) : 0;
    if (drop != _lowered) {
        // The drop is in screen pixels but anchored positions are in canvas units: a drop of 120
        // at a scale factor of 2 moves a part by 60.
        const float scale = GetCanvas().ScaleFactor();
        if (_loweredFrom.empty())
            for (const Ref<RectTransform>& part : _loweredInLesson)
                _loweredFrom.push_back(part ? part->AnchoredPosition().y : 0);
        // Each part is placed from its recorded height, not its current one, so changing drops
        // never pile up, and a drop of 0 puts everything back. Missing parts hold a 0 in the list
        // to keep the indexes in step.
        for (size_t i = 0; i < _loweredInLesson.size(); ++i) {
            const Ref<RectTransform>& part = _loweredInLesson[i];
            if (part) part->SetAnchoredPosition({part->AnchoredPosition().x, _loweredFrom[i] - drop / scale});
        }
        // The edges were measured before the move, so the bottom is corrected by hand. Measured at
        // 500 with nothing lowered, a drop of 120 makes it 380; next frame it measures 380, and
        // 380 + 120 gives 500 again, so the same drop results and nothing moves.
        bottom -= drop - _lowered;
        _lowered = drop;
    }
    // The chips' button stands below the spin buttons, where they come down to.
    if (_getMoreTokensButton) _getMoreTokensButton->Node().SetActive(_lowered <= 0);
    // Parts that overlap leave no room at all; the stage then keeps its last view instead of
    // getting a rectangle of zero or negative height.
    if (_stage && top > bottom) _stage->FitInto({0, bottom, screen.x, top - bottom});
}

// How many screen pixels the lesson may lower its parts: as many as the wheel lacks, but no more
// than the space under the free spin button allows.
float WheelOfFortuneWindow::LessonDrop(float roomBelow, float roomAbove) const {
    if (!_stage || !_freeSpinButton || _loweredInLesson.empty() || roomAbove <= roomBelow) return 0;
    const float shortBy = _stage->ShortOfUsualSize(roomAbove - roomBelow);
    if (shortBy <= 0) return 0;
    const float scale = GetCanvas().ScaleFactor();
    // Adds back the current drop, so the foot is the button's unlowered one, matching the room
    // passed in.
    const float freeSpinFoot = RectTransform::Of(_freeSpinButton->Node()).ScreenRect().y + _lowered;
    // The lesson's arrow comes from below the free spin: its picture and its bob stay on the screen.
    constexpr float ArrowRoom = 200;
    // And the buttons stay clear of the safe area's margin.
    constexpr float MarginRoom = 60;
    const float byArrow = freeSpinFoot - ArrowRoom * scale;
    const float byMargin = freeSpinFoot - SafeAreaPortrait::CustomSafeAreaRect().y - MarginRoom * scale;
    // The tightest limit wins. With a scale of 2, a foot at 700 and a safe area starting at 100,
    // the arrow allows 300 and the margin 480; if the wheel is short by 350 the drop is 300. A
    // negative limit means no drop, never a rise.
    return std::max(0.0f, std::min({shortBy, byArrow, byMargin}));
}

void WheelOfFortuneWindow::OnShowAnimationStartHandler() {
    UIWindow::OnShowAnimationStartHandler();
    // Showing and hiding share this one field, so the later check takes the place of the earlier
    // one.
    _stageCheck = SettleStage(true).AsSubscription();
}

void WheelOfFortuneWindow::OnHideAnimationStartHandler() {
    UIWindow::OnHideAnimationStartHandler();
    _stageCheck = SettleStage(false).AsSubscription();
}

// The wheel system moves the stage when it opens and closes the window, in the same frame. A window that something else
// closes, or pushes aside for a while, would otherwise leave the stage over the club.
Task<> WheelOfFortuneWindow::SettleStage(bool visible) {
    // The wait gives the wheel system its chance to act in this frame; checking at once could move
    // the stage twice.
    co_await NextFrame();
    // Already in the wanted state, so the system did the work itself.
    if (System::State().WheelActive == visible) co_return;
    if (const Ref<WheelOfFortunePrefabContainer> stage = Scene::FindFirst<WheelOfFortunePrefabContainer>())
        stage->AnimateWheelOpenClose(visible);
    // Sent even when no stage was found, so that listeners still learn of the opening or closing.
    EventsManager::SendEvent(System::WheelOpenClose(visible));
}

void WheelOfFortuneWindow::RemoveListeners() {
    // With these null, a late call to RefreshFreeSpinButton returns without touching the labels.
    _freeSpinReward = nullptr;
    _freeSpinForAdReward = nullptr;
}

// Cached because the button is refreshed every second; a language change has to call this before
// the refresh.
void WheelOfFortuneWindow::ReadTexts() {
    _nextFreeSpinTranslatedText = Localize::Text("luckywheel_nextfreespin");
    _freeSpinTranslatedText = Localize::Text("luckywheel_freespin");
    _spinTranslatedText = Localize::Text("luckywheel_spin");
}

// Free spins come before spins for a video. With 1 free and 3 for a video the badge reads 4 and
// the button offers a free spin; with 0 and 3 it shows the ad picture and the plain spin text;
// with 0 and 0 the countdown appears.
void WheelOfFortuneWindow::RefreshFreeSpinButton() {
    if (!_freeSpinReward || !_freeSpinForAdReward) return;
    const int free = _freeSpinReward->NumberOfRewards().Value();
    const int ad = _freeSpinForAdReward->NumberOfRewards().Value();
    const bool tutorial = System::State().IsTutorialStage;
    SetShown(_badge, !tutorial && free + ad > 0);
    if (_badgeLabel) _badgeLabel->SetText(std::to_string(free + ad));
    if (_freeSpinTimerText) {
        const std::string countdown = _freeSpinItem ? _freeSpinItem->FormattedPrice() : std::string();
        _freeSpinTimerText->SetText(_nextFreeSpinTranslatedText + ": " + countdown);
        _freeSpinTimerText->Node().SetActive(free < 1 && ad < 1);
    }
    SetShown(_freeSpinAdImage, free < 1 && ad > 0);
    if (_freeSpinButtonText)
        _freeSpinButtonText->SetText(free < 1 && ad > 0 ? _spinTranslatedText : _freeSpinTranslatedText);
    // While a free spin waits, the spins for a video stay full.
    if (free >= 1 && ad < _freeSpinForAdReward->MaxStackedAmount()) _freeSpinForAdReward->Reset();
}

// Not a plain query: on the VIP wheel without a subscription it opens the subscription offer
// before returning false, so call it only in answer to a press.
bool WheelOfFortuneWindow::CanClickButton() const {
    const auto system = Systems::Find<System>();
    if (!system || system->CurrentWheelType() != WheelType::VIP) return true;
    if (StoreItemSettings::Current().IsAnySubscriptionActive()) return true;
    OpenSubscriptionOffer();
    return false;
}

// The click sounds even when the check then refuses the press. The event is raised last, once the
// press is allowed.
void WheelOfFortuneWindow::Press(const Event<>& event, bool gated) {
    SendSound(Sound::Click);
    if (gated && !CanClickButton()) return;
    event();
}

// The blocker's own active flag doubles as the spinning state, set by the spin-state event. With
// no blocker in the layout this is always false.
bool WheelOfFortuneWindow::Spinning() const { return _buttonsBlocker && _buttonsBlocker->ActiveSelf(); }

void WheelOfFortuneWindow::Close() {
    SendSound(Sound::Click);
    // Closing is refused while the wheel turns, so neither the closing event nor the reset of the
    // row of spins happens mid-spin.
    if (Spinning()) return;
    EventsManager::SendEvent(System::WheelDevToDevEvent(System::ActionType::Closed));
    PlayerData().ResetSpinsInRow();
    // The wheel system closes the window when it is there, as it moves the stage too; otherwise
    // the window closes itself and SettleStage brings the stage along.
    if (const auto system = Systems::Find<System>()) {
        system->WheelOpenCloseWindow(false, true);
    } else {
        TriggerClose();
    }
}

// The lesson can't be left with the back button, so it gets none.
Ref<Button> WheelOfFortuneWindow::BackButton() const {
    if (System::State().IsTutorialStage) return nullptr;
    return _closeButton;
}

void WheelOfFortuneWindow::SetSoftCurrency(const BigValue& value) {
    if (_softLabel) _softLabel->SetText(value.ToString());
}
void WheelOfFortuneWindow::SetIntermediateCurrency(int value) {
    if (_intermediateLabel) _intermediateLabel->SetText(std::to_string(value));
}
void WheelOfFortuneWindow::SetHardCurrency(int value) {
    if (_hardLabel) _hardLabel->SetText(std::to_string(value));
}
void WheelOfFortuneWindow::SetTokensCurrency(int value) {
    if (_tokensLabel) _tokensLabel->SetText(std::to_string(value));
}
void WheelOfFortuneWindow::SetPiggyAmount(int value) {
    if (_piggyAmountText) _piggyAmountText->SetText(std::to_string(value));
}

// The two containers are never shown together: a VIP spin in hand replaces the ordinary spin
// buttons.
void WheelOfFortuneWindow::SetVipSpinAvailable(bool value) {
    SetShown(_vipSpinButtonContainer, value);
    SetShown(_spinButtonsContainer, !value);
}

void WheelOfFortuneWindow::SetButtonsBlocker(bool isSpinning) { SetShown(_buttonsBlocker, isSpinning); }

// Searches the container, inactive children included, so views placed there in the layout go as
// well as the spawned ones.
void WheelOfFortuneWindow::ClearSpecialRewards() {
    if (_specialRewardsContainer) {
        for (const Ref<WheelOfFortuneSpecialReward>& view :
             _specialRewardsContainer->GetComponentsInChildren<WheelOfFortuneSpecialReward>(true))
            view->Node().Destroy();
    }
    _specialRewards.clear();
}

// Appends without clearing. Calling it twice without ClearSpecialRewards would double the row, and
// the second half would get no data.
void WheelOfFortuneWindow::SpawnSpecialRewards(const std::vector<SpecialRewardData>& datas) {
    if (!_specialRewardPrefab || !_specialRewardsContainer) return;
    for (size_t i = 0; i < datas.size(); ++i)
        _specialRewards.push_back(_specialRewardPrefab.Instantiate(_specialRewardsContainer));
}

// View i shows entry i of the player data, so `datas` must be in the same order as that list.
// Extra entries or views are passed over.
void WheelOfFortuneWindow::SetSpecialRewardsData(const std::vector<SpecialRewardData>& datas) {
    for (size_t i = 0; i < datas.size() && i < _specialRewards.size(); ++i) {
        if (_specialRewards[i]) _specialRewards[i]->SetRewardData(static_cast<int>(i));
    }
}

// A type not in the switch, or a target missing from the layout, gives an empty rectangle, which
// callers must expect.
Rect WheelOfFortuneWindow::GetContractTargetRect(ContractTargetType type) const {
    const Ref<RectTransform>* target = nullptr;
    switch (type) {
        case ContractTargetType::HardCurrency: target = &_hardCurrencyTarget; break;
        case ContractTargetType::Tokens: target = &_tokensTarget; break;
        case ContractTargetType::PiggyBank: target = &_piggyBankTarget; break;
        case ContractTargetType::WheelReward: target = &_wheelRewardTarget; break;
        case ContractTargetType::ResearchPoints: target = &_researchPointsTarget; break;
        case ContractTargetType::Cards: target = &_cardsTarget; break;
    }
    if (!target || !*target) return {};
    return (*target)->ScreenRect();
}

// The pivot is the middle of the lower edge. Without a marker in the layout the position is the
// world origin.
PositionAndPivot WheelOfFortuneWindow::GetPositionAndPivot() const {
    const Vector3 at = _tutorialMessagePosition ? _tutorialMessagePosition->WorldCenter() : Vector3();
    return {.position = at, .pivot = {0.5f, 0}};
}

void WheelOfFortuneWindow::FadeVipBackgrounds(WheelType type, bool instant) {
    if (_title) _title->SetText(type == WheelType::VIP ? _vipTitleKey : _regularTitleKey);
    // Only the VIP backgrounds fade, in for the VIP wheel and out for the regular one. Special
    // rewards carry backgrounds of their own, which must fade over the same time to stay in step.
    const float alpha = type == WheelType::VIP ? 1 : 0;
    const float seconds = instant ? 0 : Config().WheelSwitchAnimationDuration;
    FadeGraphics(_vipWheelBgs, alpha, seconds);
    for (const Ref<WheelOfFortuneSpecialReward>& view : _specialRewards) {
        if (view) FadeGraphics(view->VipWheelBgs(), alpha, seconds);
    }
}

// The first entry of the type wins, so duplicates further down are never heard; a type with no
// entry stays silent.
void WheelOfFortuneWindow::PlaySound(Sound type) const {
    for (const WheelOfFortuneSoundSetting& sound : _sounds) {
        if (sound.soundType == type) {
            sound.PlayAudio();
            return;
        }
    }
}
