/*
 * Plays the rank-up show as three chained tween sequences. Play first resets the widgets to their
 * opening state, then builds all the acts, and the completion of each starts the next. The skip
 * button, or Escape through it, completes the act that is playing, and with none playing raises
 * AnimationFinished. The acts are bound to this component, so disabling it kills them. The opening
 * state matters to the acts: they scale and fade towards 1 from the zeros set beforehand.
 */
#include "windows/rank/LurvanRankUpAnimation.h"

#include "engine/core/reflection/Describe.h"
#include "engine/input/Input.h"
#include "engine/scene/ObjectTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "framework/systems/Systems.h"
#include "windows/managers/ManagerFace.h"
#include "world/audio/BrintAudioSystem.h"

namespace {

constexpr float BadgeSeconds = 0.5f;
constexpr float OldNumberSeconds = 0.2f;
constexpr float BadgeHoldSeconds = 1;
constexpr float UnlockSeconds = 0.3f;
constexpr float CardsFadeSeconds = 0.5f;
constexpr float CardInterval = 0.1f;
// No width but full height and depth: scaling to 1 from here changes only x, so a card seems to
// turn towards the player.
const Vector3 Edgewise(0, 1, 1);

void PlaySound(const char* name) { Systems::Get<BrintAudioSystem>()->Play(name); }

// Sets only the end scale; the start is whatever the target has by then, which is why SetScene and
// InitCards shrink the parts first.
Tween SpringUp(ObjectTweens::Target target, float seconds) {
    return ObjectTweens::Scale(target, 1.0f, seconds).SetEase(Ease::OutBounce);
}

Tween Unlock(ObjectTweens::Target target) {
    // The sound hangs on the tween's start because the acts are built long before they play; a
    // direct call would sound during building.
    return SpringUp(target, UnlockSeconds).OnStart([] { PlaySound("unlock"); });
}

}  // namespace

DESCRIBE(LurvanRankUpAnimation) {
    using Self = LurvanRankUpAnimation;
    type.Base<Component>()
        .Field("rankPanel", &Self::_rankPanel)
        .Field("rankBadge", &Self::_rankBadge)
        .Field("rankLabel", &Self::_rankLabel)
        .Field("rankRibbon", &Self::_rankRibbon)
        .Field("rankGlow", &Self::_rankGlow)
        .Field("unlockedHarvestPanel", &Self::_unlockedHarvestPanel)
        .Field("newPlant", &Self::_newPlant)
        .Field("unlockedDancerAvatar", &Self::_unlockedDancerAvatar)
        .Field("biomBackground", &Self::_biomBackground)
        .Field("stageName", &Self::_stageName)
        .Field("unlockedCardsPanel", &Self::_unlockedCardsPanel)
        .Field("_cards", &Self::_cards)
        .Field("_extraCardsParent", &Self::_extraCardsParent)
        .Field("_extraCardsIndicator", &Self::_extraCardsIndicator)
        .Field("_skipButton", &Self::_skipButton);
}

// Remembers the template's position before SetScene moves the panel; BadgeAct brings the panel
// back here.
void LurvanRankUpAnimation::Awake() { _rankPanelInitialPosition = _rankPanel->AnchoredPosition(); }

void LurvanRankUpAnimation::OnEnable() {
    _skips = _skipButton->OnClick().Subscribe([this] { Skip(); });
}

void LurvanRankUpAnimation::OnDisable() {
    _skips.Dispose();
    // Stops the callbacks too, so a disabled show can't start its next act.
    Tweens::Kill(*this);
}

void LurvanRankUpAnimation::Update() {
    if (Input::KeyDown(KeyCode::Escape)) _skipButton->Click();
}

// SetScene must come first, since BadgeAct reads whether the stage panel is active. The acts are
// built last to first, so that each one exists before its predecessor can complete, and only the
// badge act is left running. An act with nothing to show is an empty sequence, which keeps the
// chain whole.
void LurvanRankUpAnimation::Play(const RankUpAnimationData& data) {
    SetScene(data);
    _managersAnimation = ManagersAct(data.UnlockedManagers.size()).Pause();
    _plantAnimation =
        StageAct(static_cast<bool>(data.Avatar)).OnComplete([this] { _managersAnimation.Play(); }).Pause();
    _badgeAnimation = BadgeAct(data.Rank).OnComplete([this] { _plantAnimation.Play(); });
}

void LurvanRankUpAnimation::SetScene(const RankUpAnimationData& data) {
    for (const Ref<SceneObject>& part : {_rankBadge, _rankRibbon, _rankGlow, _newPlant})
        part->SetLocalScale(Vector3(0));
    // Unlike the parts above, the label starts at full size: it shows the old rank, which BadgeAct
    // shrinks away. For rank 5 it reads 4 until then.
    _rankLabel->Node().SetLocalScale(Vector3(1));
    _rankLabel->SetText(std::to_string(data.Rank - 1));
    // With a new stage to show, the badge opens in the middle of the screen and later makes room for it.
    const bool newStage = static_cast<bool>(data.Avatar);
    // With a panel 400 high in a parent of 1000, y is (400 - 1000) / 2 = -300. Without a new stage
    // the panel opens at 0 and BadgeAct doesn't move it.
    _rankPanel->SetAnchoredPosition(
        {0, newStage ? (_rankPanel->Height() - _rankPanel->ParentRect()->Height()) / 2 : 0});

    _unlockedHarvestPanel->Node().SetActive(static_cast<bool>(data.Avatar));
    _unlockedHarvestPanel->SetAlpha(0);
    _unlockedDancerAvatar->SetSprite(data.Avatar);
    _biomBackground->SetSprite(data.Background);
    _stageName->SetText(data.StageName);

    _unlockedCardsPanel->Node().SetActive(!data.UnlockedManagers.empty());
    _unlockedCardsPanel->SetAlpha(0);
    InitCards(data.UnlockedManagers);
}

void LurvanRankUpAnimation::InitCards(const std::vector<std::shared_ptr<ManagerViewData>>& managerCards) {
    // Signed sizes, so that 3 managers for 5 slots give -2 and not a huge number. With 7 managers
    // the marker reads "+2".
    const auto extraCards = std::ssize(managerCards) - std::ssize(_cards);
    _extraCardsParent->SetActive(extraCards > 0);
    _extraCardsParent->SetLocalScale(Edgewise);
    if (extraCards > 0) _extraCardsIndicator->SetText("+" + std::to_string(extraCards));

    for (std::size_t i = 0; i < _cards.size(); ++i) {
        _cards[i]->Node().SetLocalScale(Edgewise);
        // The slot around the card is switched, not the card, so an unused slot goes as a whole.
        // Slots past the last manager are never given data.
        _cards[i]->Node().Parent()->SetActive(i < managerCards.size());
        if (i < managerCards.size()) _cards[i]->Show(*managerCards[i]);
    }
}

// The badge springs up from 0 to 0.5 s and the sound follows. The old number shrinks until 0.7 s,
// is replaced while it has no size, and the new one has sprung up by 1.2 s. The hold lasts until
// 1.5 s, so the inserted tweens fit within it; if they grew beyond it, the appended move would
// start later.
Tween LurvanRankUpAnimation::BadgeAct(int newRank) {
    const TweenSequence act = Tweens::Sequence(*this);
    act.Append(SpringUp(_rankBadge, BadgeSeconds))
        .Join(SpringUp(_rankRibbon, BadgeSeconds))
        .Join(SpringUp(_rankGlow, BadgeSeconds))
        .AppendCallback([] { PlaySound("levelUp"); })
        .AppendInterval(BadgeHoldSeconds)
        .Insert(BadgeSeconds, ObjectTweens::Scale(_rankLabel, 0.0f, OldNumberSeconds))
        .InsertCallback(BadgeSeconds + OldNumberSeconds,
                        [this, newRank] { _rankLabel->SetText(std::to_string(newRank)); })
        .Insert(BadgeSeconds + OldNumberSeconds, SpringUp(_rankLabel, BadgeSeconds));
    if (_unlockedHarvestPanel->Node().ActiveSelf())
        act.Append(
            ObjectTweens::MoveAnchored(*_rankPanel, _rankPanelInitialPosition, BadgeSeconds).SetEase(Ease::InExpo));
    return act;
}

Tween LurvanRankUpAnimation::StageAct(bool hasStage) {
    const TweenSequence act = Tweens::Sequence(*this);
    if (hasStage) act.Append(ObjectTweens::Fade(*_unlockedHarvestPanel, 1, UnlockSeconds)).Append(Unlock(_newPlant));
    return act;
}

Tween LurvanRankUpAnimation::ManagersAct(std::size_t managerCount) {
    const TweenSequence act = Tweens::Sequence(*this);
    if (managerCount == 0) return act;
    act.Append(ObjectTweens::Fade(*_unlockedCardsPanel, 1, CardsFadeSeconds));
    // One more than the slots, for the marker of extra cards. With 5 slots, 3 managers give 3
    // tweens, 5 give 5, and 7 give 6, the last of them for the marker.
    for (std::size_t i = 0; i < std::min(managerCount, _cards.size() + 1); ++i) {
        SceneObject& card = i < _cards.size() ? _cards[i]->Node() : *_extraCardsParent;
        // Cards start at 0.5, 0.6, 0.7 s and so on, once the panel has faded in. Each takes 0.3 s,
        // so neighbours overlap.
        act.Insert(CardsFadeSeconds + CardInterval * static_cast<float>(i), Unlock(card));
    }
    return act;
}

void LurvanRankUpAnimation::Skip() {
    // Completing an act starts the next one, hence the return: going on with the loop would find
    // that next act playing and finish it on the same tap.
    for (const Tween& act : {_badgeAnimation, _plantAnimation, _managersAnimation})
        if (act.IsPlaying()) return act.Complete();
    // A listener may recycle this object during the call, so keep this the last statement.
    AnimationFinished();
}
