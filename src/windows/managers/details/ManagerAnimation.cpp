/*
 * Shows a promotion as a popup that waits for the player to dismiss it. The command works out the
 * old and new bonus when it is built, and on its turn creates the popup, subscribes to its end and
 * starts it. Taps and the back key both reach the virtual Skip, which decides whether to raise
 * AnimationFinished; that event closes the popup and lets the queue go on.
 */
#include "windows/managers/details/ManagerAnimation.h"

#include "engine/core/reflection/Describe.h"
#include "engine/input/Input.h"
#include "engine/scene/ObjectTweens.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "framework/systems/Systems.h"
#include "ui/window/UIWindowContainer.h"
#include "windows/managers/ManagerFace.h"
#include "world/audio/BrintAudioSystem.h"

namespace {

// Computes the bonus from the given level, not the config's own, so that the levels before and
// after a promotion can be put side by side.
std::string BonusAt(const ManagerConfig& config, int level) {
    const ManagerBonusType type = config.BonusType();
    return ManagerBonuses::Format(type, ManagerBonuses(type, config.Rarity, level, config.Company()).GetBonus(type));
}

}  // namespace

DESCRIBE(ManagerAnimationBase) {
    type.Base<Component>()
        .Field("skipButton", &ManagerAnimationBase::_skipButton)
        .Field("sound", &ManagerAnimationBase::_sound);
}

void ManagerAnimationBase::Play(const ManagerAnimationData& data) {
    GetComponent<ManagerFace>()->Show(*data.Manager);
    if (!_sound.empty()) Systems::Get<BrintAudioSystem>()->Play(_sound);
}

void ManagerAnimationBase::Awake() {
    // Skip is virtual, so the tap runs the override of the popup in use.
    Keep(_skipButton->OnClick().Subscribe([this] { Skip(); }));
}

void ManagerAnimationBase::Update() {
    // Goes through the button so that the key and a tap share one path.
    if (Input::KeyDown(KeyCode::Escape)) _skipButton->Click();
}

DESCRIBE(ManagerAnimation) {
    type.Base<ManagerAnimationBase>()
        .Field("previousBonusLabel", &ManagerAnimation::_previousBonusLabel)
        .Field("newBonusLabel", &ManagerAnimation::_newBonusLabel)
        .Field("managerAnimation", &ManagerAnimation::_managerAnimation);
}

void ManagerAnimation::Play(const ManagerAnimationData& data) {
    ManagerAnimationBase::Play(data);
    _previousBonusLabel->SetText(data.PreviousBonus);
    _newBonusLabel->SetText(data.NewBonus);
    // Skip reads this state to tell a running clip from a finished one.
    _state = Node().GetOrAddComponent<AnimationPlayer>()->Play(_managerAnimation);
}

// Before Play there is no state and a tap does nothing. During the clip a tap only ends it;
// AnimationFinished is raised by a tap that finds the clip no longer playing.
void ManagerAnimation::Skip() {
    if (!_state) return;
    if (!_state->IsPlaying()) return ManagerAnimationBase::Skip();
    _state->SetNormalizedTime(1);
    _state->Stop();
}

DESCRIBE(LurvanManagerAnimation) {
    type.Base<ManagerAnimationBase>()
        .Field("bonusLabel", &LurvanManagerAnimation::_bonusLabel)
        .Field("nextBonusLabelColor", &LurvanManagerAnimation::_nextBonusLabelColor);
}

void LurvanManagerAnimation::Play(const ManagerAnimationData& data) {
    ManagerAnimationBase::Play(data);
    _bonusLabel->SetText(data.PreviousBonus);
    // The swap below leaves the label in the next bonus's colour, so a replay has to start from
    // white.
    _bonusLabel->SetColor(Color::White());
    // The label shrinks for half a second, changes text and colour at scale 0, where the switch
    // cannot be seen, and grows back over one second.
    _swap = Tweens::Sequence(*this)
                .Append(ObjectTweens::Scale(_bonusLabel, Vector3(0), 0.5f).SetEase(Ease::InBack))
                .AppendCallback([this, bonus = data.NewBonus] {
                    _bonusLabel->SetText(bonus);
                    _bonusLabel->SetColor(_nextBonusLabelColor);
                })
                .Append(ObjectTweens::Scale(_bonusLabel, Vector3(1), 1).SetEase(Ease::OutElastic))
                .AsSubscription();
}

// The view data is read here and not when the animation's turn comes, so the config must hold the
// new level by now. The manager must be one of the current company's: for others Of gives null,
// which Play would dereference.
ManagerAnimationCommand::ManagerAnimationCommand(const ManagerConfig& config, int previousLevel, int newLevel)
    : _data{ManagerViewData::Of(config.ID()), BonusAt(config, previousLevel), BonusAt(config, newLevel)} {}

void ManagerAnimationCommand::Animate(std::function<void()> animationEndedCallback) {
    _popup = UIWindowContainer::Current().GetPrefab<ManagerAnimationBase>().Instantiate();
    // Subscribed before Play, so an end raised during it would be heard too.
    _finished = _popup->AnimationFinished.Subscribe([this, animationEndedCallback] {
        Dispose();
        animationEndedCallback();
    });
    _popup->Play(_data);
}

// Can also be called before Animate, when there is no popup to destroy.
void ManagerAnimationCommand::Dispose() {
    _finished.Dispose();
    if (_popup) _popup->Node().DestroyImmediate();
}
