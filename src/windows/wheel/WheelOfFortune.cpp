/*
 * Lays out a wheel's prizes as slices round a pivot, draws one by weight and turns the pivot until
 * that slice stands at the pointer. SpawnFields has to come first, since the weights, the draw and
 * the turn all work on the fields it makes; opening the wheel then sums the weights. SpinWheel
 * fixes the winner and announces it before the tween sequence starts, so the motion merely shows a
 * settled result. A frame callback keeps the labels upright and ticks meanwhile, and FinishSpin
 * lights the winner, sends the end event and asks for the claim after a delay.
 */
#include "windows/wheel/WheelOfFortune.h"

#include <algorithm>
#include <cmath>

#include "economy/systems/AssemblySiteSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/reflection/Describe.h"
#include "engine/core/tween/Tween.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/ObjectTweens.h"
#include "engine/ui/Text.h"
#include "framework/events/EventsManager.h"
#include "framework/settings/GameSettings.h"
#include "framework/systems/Systems.h"
#include "rewards/wheel/WheelOfFortuneSystem.h"
#include "ui/effects/WarpText.h"
#include "ui/localization/Localize.h"
#include "world/audio/BrintAudioSystem.h"
#include "world/input/CameraSystem.h"

DESCRIBE(WarpTextSetting) {
    type.Field("warpText", &WarpTextSetting::warpText)
        .Field("minScale", &WarpTextSetting::minScale)
        .Field("maxScale", &WarpTextSetting::maxScale)
        .Field("minCharacterAmount", &WarpTextSetting::minCharacterAmount)
        .Field("maxCharacterAmount", &WarpTextSetting::maxCharacterAmount);
}

// The prize, its rank, its chance and its config entry are left out here, because
// SetRewardFieldData fills them when a field is laid out.
DESCRIBE(WheelOfFortuneRewardField) {
    type.Base<Component>()
        .Field("rewardNameText", &WheelOfFortuneRewardField::_rewardNameText)
        .Field("rewardAmountText", &WheelOfFortuneRewardField::_rewardAmountText)
        .Field("piggyAmountText", &WheelOfFortuneRewardField::_piggyAmountText)
        .Field("piggyNameKey", &WheelOfFortuneRewardField::_piggyNameKey)
        .Field("rewardNameWarpSetting", &WheelOfFortuneRewardField::_rewardNameWarpSetting)
        .Field("piggyAmountWarpSetting", &WheelOfFortuneRewardField::_piggyAmountWarpSetting)
        .Field("modelHolder", &WheelOfFortuneRewardField::_modelHolder)
        .Field("iconHolder", &WheelOfFortuneRewardField::_iconHolder)
        .Field("segmentHolder", &WheelOfFortuneRewardField::_segmentHolder)
        .Field("particles", &WheelOfFortuneRewardField::_particles)
        .Field("labels", &WheelOfFortuneRewardField::_labels)
        .Field("winLight", &WheelOfFortuneRewardField::_winLight);
}

DESCRIBE(WheelOfFortune) {
    type.Base<Component>()
        .Field("wheelType", &WheelOfFortune::_wheelType)
        .Field("segmentsPivot", &WheelOfFortune::_segmentsPivot)
        .Field("fieldPrefab", &WheelOfFortune::_fieldPrefab)
        .Field("fieldPrefabPiggy", &WheelOfFortune::_fieldPrefabPiggy)
        .Field("fieldPrefabVipSpin", &WheelOfFortune::_fieldPrefabVipSpin)
        .Field("pointer", &WheelOfFortune::_pointer)
        .Field("tickSound", &WheelOfFortune::_tickSound)
        .Field("windUpAngle", &WheelOfFortune::_windUpAngle);
}

namespace {

WheelOfFortuneConfig& Config() { return *GameSettings::GetSetting<WheelOfFortuneConfig>(); }

// Read afresh on each call, so a layout follows the mode that holds when SpawnFields runs.
WheelMode Mode() { return WheelOfFortuneSystem::State().currentWheelMode; }

// The pivot's turn about the axis that the wheel faces along.
void SetPivotAngle(SceneObject& pivot, float degrees) { pivot.SetLocalEulerAngles({0, 0, degrees}); }
float PivotAngle(const SceneObject& pivot) { return pivot.LocalEulerAngles().z; }

}  // namespace

// ---- Labels
// ----------------------------------------------------------------------------------------------------------

float WarpTextSetting::Share(std::string_view text) const {
    // Equal limits would make the division below divide by zero, so such a setting gives the least
    // bend whatever the text.
    if (minCharacterAmount == maxCharacterAmount) return 0;
    // Letters, not bytes: a name in Spanish has accents.
    int letters = 0;
    // In UTF-8 the bytes after a character's first have the form 10xxxxxx; the mask skips them.
    for (const unsigned char c : text) letters += (c & 0xC0) != 0x80;
    // With limits of 4 and 12, a text of 8 letters gives 4 / 8 = 0.5; one of 3 gives -0.125 and
    // one of 14 gives 1.25, which the clamp brings back to 0 and 1.
    const float t =
        static_cast<float>(letters - minCharacterAmount) / static_cast<float>(maxCharacterAmount - minCharacterAmount);
    return std::clamp(t, 0.0f, 1.0f);
}

// Blends between the two scales by the text's share: from 0.2 to 1, a share of 0.5 gives 0.6.
// Without a warp text it does nothing, so a prefab may leave the setting unset.
void WarpTextSetting::ApplyWarping(std::string_view text) const {
    if (!warpText) return;
    warpText->CurveScale = minScale + Share(text) * (maxScale - minScale);
}

// For a time warp the length comes from the reward type alone and rewardAmount is not read; a new
// length needs its own case here, or it shows as a bare number.
std::string WheelOfFortuneRewardField::GetRewardAmountText(const WheelRewardData& reward) {
    switch (reward.rewardType) {
        case WheelRewardType::TimeWarp_15min: return "15m";
        case WheelRewardType::TimeWarp_1h: return "1h";
        case WheelRewardType::TimeWarp_4h: return "4h";
        case WheelRewardType::TimeWarp_24h: return "24h";
        default: return std::to_string(reward.rewardAmount);
    }
}

// Can run again on the same field, since the old model and slice are destroyed before new ones are
// made. The holders and texts are optional, so each prefab carries just the parts it shows.
void WheelOfFortuneRewardField::SetRewardFieldData(const WheelFieldData& fieldData) {
    _fieldType = fieldData.fieldType;
    _rewardData = fieldData.rewardData;
    _chanceToPick = fieldData.chanceToPick;
    if (_rewardAmountText) _rewardAmountText->SetText(GetRewardAmountText(_rewardData));

    const WheelOfFortuneConfig& config = Config();
    const WheelOfFortuneConfig::FieldConfig* fieldConfig = config.GetFieldConfig(_fieldType);
    // Looked up before the texts are set, since SetTexts takes the prize's name from it. It may be
    // null; then there is neither model nor icon, and the name is empty.
    _rewardConfig = config.GetRewardConfig(_rewardData.rewardType);
    const bool model = _rewardConfig && _rewardConfig->rewardPrefab;
    if (_modelHolder) {
        for (const Ref<SceneObject>& old : _modelHolder->Children()) old->Destroy();
        if (model) _rewardConfig->rewardPrefab.Instantiate(_modelHolder);
    }
    if (_iconHolder) {
        _iconHolder->SetActive(!model && _rewardConfig);
        const Ref<SpriteRenderer> icon = _iconHolder->GetComponent<SpriteRenderer>();
        if (icon && _rewardConfig) icon->SetSprite(_rewardConfig->rewardIcon);
    }

    _languageChanges = EventsManager::AddListener<LanguageChangedGameEvent>([this] { SetTexts(); });
    SetTexts();

    if (_segmentHolder) {
        for (const Ref<SceneObject>& old : _segmentHolder->Children()) old->Destroy();
        if (fieldConfig && fieldConfig->fieldMesh) fieldConfig->fieldMesh.Instantiate(_segmentHolder);
    }

    if (_particles) {
        struct Sparkle {
            float rate, speed;
        };
        // Stays empty for the ranks not named below, which switches the particle node off, so a
        // field given a lower rank does not keep its old sparkle.
        std::optional<Sparkle> sparkle;
        if (_fieldType == WheelFieldType::Epic) sparkle = Sparkle{5, 0.5f};
        if (_fieldType == WheelFieldType::Mythic) sparkle = Sparkle{20, 0.625f};
        if (_fieldType == WheelFieldType::Legendary) sparkle = Sparkle{60, 0.75f};
        _particles->Node().SetActive(sparkle.has_value());
        if (sparkle) {
            _particles->SetRate(sparkle->rate);
            _particles->SetPlaybackSpeed(sparkle->speed);
        }
    }
}

void WheelOfFortuneRewardField::SetLabelsAngle(float degrees) {
    if (_labels) _labels->SetLocalEulerAngles({0, 0, degrees});
}

void WheelOfFortuneRewardField::SetLit(bool lit) {
    if (!_winLight) return;
    _winLight->SetActive(lit);
    if (!lit) return;
    ObjectTweens::Kill(Node(), true);
    ObjectTweens::PunchScale(Node(), {0.08f, 0.08f, 0}, 0.5f, 5);
}

// Runs at layout and again at each language change, so it works from the kept reward data and
// config. The piggy label's bend follows the name alone; the amount after it is not counted.
void WheelOfFortuneRewardField::SetTexts() {
    if (_piggyAmountText) {
        const std::string piggyName = Localize::Text(_piggyNameKey);
        _piggyAmountWarpSetting.ApplyWarping(piggyName);
        // The pig and the gold it gains, close together: the slice is narrow there.
        _piggyAmountText->SetText(piggyName + " +" + std::to_string(_rewardData.piggyAmount));
    }
    const std::string name = _rewardConfig ? _rewardConfig->RewardName() : std::string();
    _rewardNameWarpSetting.ApplyWarping(name);
    if (_rewardNameText) _rewardNameText->SetText(name);
}

// ---- The wheel
// -------------------------------------------------------------------------------------------------------

void WheelOfFortune::Awake() {
    // On opening, the weights are summed anew because Counts depends on the idle gain, which can
    // change between visits. Closing switches the wheel off; the container's ShowWheel switches
    // the right one on again.
    _disposables += EventsManager::AddListener<WheelOfFortuneSystem::WheelOpenClose>(
        [this](const WheelOfFortuneSystem::WheelOpenClose& event) {
            // The club is not drawn behind the wheel.
            if (const auto cameras = Systems::Find<CameraSystem>()) {
                if (const Ref<Camera>& camera = cameras->MainCam().GetCamera()) camera->SetEnabled(!event.open);
            }
            if (event.open) {
                CalculateWeights();
            } else {
                SetActive(false);
            }
        });
}

void WheelOfFortune::OnDestroy() { _disposables.Dispose(); }

void WheelOfFortune::SetActive(bool active) {
    if (Node().ActiveSelf() != active) Node().SetActive(active);
}

// The step is a full turn divided by the number of fields, so 8 fields are 45 degrees apart and
// field 2 sits at -90. An empty list returns before anything is touched, leaving the earlier
// fields in place.
void WheelOfFortune::SpawnFields(const std::vector<WheelFieldData>& fieldDatas) {
    if (fieldDatas.empty() || !_segmentsPivot) return;
    const int count = static_cast<int>(fieldDatas.size());
    _angleBetweenFields = 360.0f / static_cast<float>(count);

    for (const Ref<WheelOfFortuneRewardField>& field :
         _segmentsPivot->GetComponentsInChildren<WheelOfFortuneRewardField>(true))
        field->Node().Destroy();
    // Emptied along with the nodes, because an index in this list is also a winner's number and a
    // place on the rim.
    _rewardFields.clear();

    const WheelOfFortuneConfig& config = Config();
    for (int i = 0; i < count; ++i) {
        const WheelFieldData* data = &fieldDatas[i];
        const Template<WheelOfFortuneRewardField>* prefab = &_fieldPrefab;
        const bool vipSpin = data->rewardData.rewardType == WheelRewardType::VIPSPIN;
        // In regular mode a VIP spin is swapped for the config's replacement: prize, rank and
        // chance together, as data then points at the whole substitute. In other modes it keeps
        // its data and gets its own prefab, ahead of the piggy one.
        if (vipSpin && Mode() == WheelMode::Regular) {
            data = &config.VipSpinReplacement;
        } else if (vipSpin) {
            prefab = &_fieldPrefabVipSpin;
        } else if (data->rewardData.piggyAmount > 0 && Mode() == WheelMode::All) {
            prefab = &_fieldPrefabPiggy;
        }
        // A special prefab may be unset; the plain one then stands in, so _fieldPrefab itself has
        // to be set.
        if (!*prefab) prefab = &_fieldPrefab;
        const Ref<WheelOfFortuneRewardField> field = prefab->Instantiate(_segmentsPivot);
        field->SetRewardFieldData(*data);
        field->Node().SetLocalEulerAngles({0, 0, -static_cast<float>(i) * _angleBetweenFields});
        _rewardFields.push_back(field);
    }
    KeepLabelsUpright();
}

// Texts along the rim read upside down in the lower half; each stands upright instead, as the wheel turns.
void WheelOfFortune::KeepLabelsUpright() {
    if (!_segmentsPivot) return;
    // Pivot, field and label angles add up to 0. With steps of 45 and the pivot at 30, field 2
    // sits at -90 and its label gets 90 - 30 = 60: 30 - 90 + 60 = 0.
    const float pivot = PivotAngle(*_segmentsPivot);
    for (int i = 0; i < std::ssize(_rewardFields); ++i)
        _rewardFields[i]->SetLabelsAngle(static_cast<float>(i) * _angleBetweenFields - pivot);
}

// A time warp takes part in the draw only while the assembly site has idle gain. CalculateWeights
// and FieldForDraw both ask here, so that a slice left out of the total is also passed over by the
// draw.
bool WheelOfFortune::Counts(const WheelOfFortuneRewardField& field) const {
    if (!WheelOfFortuneSystem::RewardIsTimeWarp(field.RewardData().rewardType)) return true;
    const auto site = Systems::Find<AssemblySiteSystem>();
    return site && site->HaveIdleGain();
}

// Covers the fields present at the moment of the call, so it has to run after SpawnFields for
// GetRandomField to draw from the right range.
void WheelOfFortune::CalculateWeights() {
    _totalWeights = 0;
    for (const Ref<WheelOfFortuneRewardField>& field : _rewardFields) {
        if (Counts(*field)) _totalWeights += field->ChanceToPick();
    }
    EngineLog::Info("Total weights: " + std::to_string(_totalWeights));
}

// Adds up the chances until the sum reaches r. With chances of 5, 0 and 3, draws 1 to 5 pick field
// 0 and 6 to 8 pick field 2. r starts at 1 because a draw of 0 would pick the first counted field
// even if its chance were 0.
int WheelOfFortune::FieldForDraw(int r) const {
    int sum = 0;
    for (int i = 0; i < static_cast<int>(_rewardFields.size()); ++i) {
        if (!Counts(*_rewardFields[i])) continue;
        sum += _rewardFields[i]->ChanceToPick();
        if (sum >= r) return i;
    }
    return 0;
}

int WheelOfFortune::GetRandomField() const {
    if (_totalWeights <= 0) return 0;
    return FieldForDraw(Random::Range(1, _totalWeights + 1));
}

void WheelOfFortune::SpinWheel() {
    // An empty wheel has nothing to land on: it ends the spin on the next frame, after the system has begun it, so
    // that the window's buttons are let go again.
    if (_rewardFields.empty() || !_segmentsPivot) {
        Tweens::Sequence(*this).AppendInterval(0).AppendCallback(
            [] { EventsManager::SendEvent<WheelOfFortuneSystem::ClaimPendingRewards>(); });
        return;
    }
    // A forced id is clamped to the layout: with 8 fields, 12 becomes 7 and -1 becomes 0. From
    // here on the spin reads the winner from _randomField.
    const auto& shared = WheelOfFortuneSystem::State();
    _randomField = shared.ForceReward ? std::clamp(shared.ForceRewardId, 0, static_cast<int>(_rewardFields.size()) - 1)
                                      : GetRandomField();

    for (const Ref<WheelOfFortuneRewardField>& field : _rewardFields) field->SetLit(false);
    EventsManager::SendEvent(WheelSpinStart{.wheelType = _wheelType});
    // Taken from the field itself, not from the list given to SpawnFields, so a swapped VIP spin
    // hands over its replacement.
    EventsManager::SendEvent(
        WheelOfFortuneSystem::SetPendingReward{.rewardData = _rewardFields[_randomField]->RewardData()});

    const WheelOfFortuneAnimation& animation = Config().AnimationConfig;
    const float rest = _angleBetweenFields * static_cast<float>(_randomField);
    // Whole turns do not change where the wheel stops. With 8 fields, winner 2 and 5 clockwise
    // turns, the target is -1800 + 90 = -1710, which looks the same as 90.
    const float turns = (animation.RotateClockwise ? -360.0f : 360.0f) * static_cast<float>(animation.SpinCount);
    Animate(turns + rest);
}

void WheelOfFortune::Animate(float target) {
    SceneObject& pivot = *_segmentsPivot;
    const WheelOfFortuneAnimation& animation = Config().AnimationConfig;
    const bool clockwise = animation.RotateClockwise;
    const float rest = _angleBetweenFields * static_cast<float>(_randomField);

    // The pivot's angle is kept unwrapped, so that a full turn passes every border on the way.
    auto angle = std::make_shared<float>(PivotAngle(pivot));
    // Each step starts from where the last one ended, which only the sequence knows.
    const auto turnTo = [this, angle, &pivot](float to, float seconds) {
        // The steps are all built before the first one moves, so from has to be read on the first
        // call, not at creation. The exchange returns the old flag, which makes that happen once.
        return Tweens::Progress(*this, seconds, [angle, &pivot, to, from = 0.0f, started = false](float t) mutable {
            if (!std::exchange(started, true)) from = *angle;
            *angle = from + (to - from) * t;
            SetPivotAngle(pivot, *angle);
        });
    };
    // Starts from where the last step ended, which only the sequence knows.
    const auto turnBy = [this, angle, &pivot](float by, float seconds) {
        // The sign is the direction: a clockwise spin lowers the angle, so a positive offset pulls
        // against it.
        return Tweens::Progress(*this, seconds, [angle, &pivot, by, from = 0.0f, started = false](float t) mutable {
            if (!std::exchange(started, true)) from = *angle;
            *angle = from + by * t;
            SetPivotAngle(pivot, *angle);
        });
    };
    // The shorter way to an angle, from wherever the last step ended.
    const auto settleTo = [this, angle, &pivot](float to, float seconds) {
        return Tweens::Progress(*this, seconds,
                                [angle, &pivot, to, from = 0.0f, by = 0.0f, started = false](float t) mutable {
                                    if (!std::exchange(started, true)) {
                                        // The remainder lies between -180 and 180. From -1722 to
                                        // 90 the difference is 1812, which leaves 12 after five
                                        // turns, so the wheel eases 12 degrees instead of
                                        // unwinding.
                                        from = *angle;
                                        by = std::remainder(to - from, 360.0f);
                                    }
                                    *angle = from + by * t;
                                    SetPivotAngle(pivot, *angle);
                                });
    };

    // Comes before the new steps are made, so that an earlier sequence does not turn the pivot as
    // well.
    Tweens::Kill(*this);
    // Rounded as in FollowPointer, so the starting place does not tick. With steps of 45, 22
    // degrees gives 0 and 23 gives 1: the change falls on the border, half a step from a slice's
    // middle.
    _lastTick = static_cast<int>(std::floor(*angle / _angleBetweenFields + 0.5f));
    _ticking = Engine::OnFrame(FramePhase::LateUpdate, [this] { FollowPointer(); });
    TweenSequence spin = Tweens::Sequence(*this);
    // The spin needs no correction for this pull, because turnTo goes to an absolute angle from
    // wherever the pivot was left.
    if (_windUpAngle > 0) spin.Append(turnBy(clockwise ? _windUpAngle : -_windUpAngle, 0.22f).SetEase(Ease::OutQuad));
    switch (animation.Type) {
        case WheelOfFortuneAnimation::AnimationType::Smooth: spin.Append(turnTo(target, animation.SpinDuration)); break;
        case WheelOfFortuneAnimation::AnimationType::Elastic: {
            // Goes past the target by the maximum, back until the minimum is left, then home.
            // Clockwise to -1710 with limits of 4 and 10, that is -1720, -1714 and -1710.
            const float swing = animation.BounceMaxAngle - animation.BounceMinAngle;
            spin.Append(turnTo(clockwise ? target - animation.BounceMaxAngle : target + animation.BounceMaxAngle,
                               animation.SpinDuration)
                            .SetEase(animation.SpinCurve))
                .Append(turnBy(clockwise ? swing : -swing, animation.BounceDuration).SetEase(animation.BounceCurve))
                .Append(settleTo(target, animation.BounceDuration).SetEase(animation.BounceCurve));
            break;
        }
        case WheelOfFortuneAnimation::AnimationType::Bounce: {
            // Overshoots by a random amount and comes back. The return may aim at rest, without
            // the turns, because settleTo ignores whole turns.
            const float off = Random::Range(animation.BounceMinAngle, animation.BounceMaxAngle);
            spin.Append(turnTo(clockwise ? target - off : target + off, animation.SpinDuration)
                            .SetEase(animation.SpinCurve))
                .Append(settleTo(rest, animation.BounceDuration).SetEase(animation.BounceCurve));
            break;
        }
    }
    spin.OnComplete([this] { FinishSpin(); });
}

void WheelOfFortune::FollowPointer() {
    // The step is 0 until fields have been laid out, and the division below needs it above 0.
    if (!_segmentsPivot || _angleBetweenFields <= 0) return;
    KeepLabelsUpright();
    const int tick = static_cast<int>(std::floor(PivotAngle(*_segmentsPivot) / _angleBetweenFields + 0.5f));
    // The labels are turned before this test, since they have to follow on frames without a tick
    // too. Several borders passed within one frame give a single tick.
    if (tick == _lastTick) return;
    _lastTick = tick;
    if (const auto audio = Systems::Find<BrintAudioSystem>(); audio && !_tickSound.empty()) audio->Play(_tickSound);
    if (_pointer) {
        // A fast wheel can tick again within the 0.12 seconds, so the running flick is ended
        // before the next one starts.
        ObjectTweens::Kill(*_pointer, true);
        ObjectTweens::PunchRotation(*_pointer, {0, 0, 14}, 0.12f, 6, 0.5f);
    }
}

void WheelOfFortune::FinishSpin() {
    // Ticking ends first; the labels are then set once more for the final angle.
    _ticking.Dispose();
    KeepLabelsUpright();
    if (_randomField >= static_cast<int>(_rewardFields.size())) return;
    WheelOfFortuneRewardField& won = *_rewardFields[_randomField];
    won.SetLit(true);
    EventsManager::SendEvent(
        WheelSpinEnd{.wheelType = _wheelType, .rewardData = won.RewardData(), .fieldType = won.FieldType()});

    using Sound = WheelOfFortuneSystem::SoundType;
    Sound sound = Sound::Reward;
    // The default gives the big sound to Mythic, Legendary and VIPSPIN, and to a rank without a
    // case of its own.
    switch (won.FieldType()) {
        case WheelFieldType::Common: sound = Sound::Reward; break;
        case WheelFieldType::Rare:
        case WheelFieldType::Epic: sound = Sound::RewardMid; break;
        default: sound = Sound::RewardBig; break;
    }
    EventsManager::SendEvent(WheelOfFortuneSystem::WheelSoundPlayEvent{.soundType = sound});

    // The container's PlayGlow waits for the same setting before it fades the glow, so a different
    // delay here would part the glow from the claim.
    const float delay = Config().AnimationConfig.DelayBeforeClaim;
    Tweens::Sequence(*this).AppendInterval(delay).AppendCallback(
        [] { EventsManager::SendEvent<WheelOfFortuneSystem::ClaimPendingRewards>(); });
}
