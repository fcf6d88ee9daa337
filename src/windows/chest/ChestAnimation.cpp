/*
 * Plays one showing of rewards as a chain of coroutines, with all that belongs to the showing kept
 * in _run. The factory sorts the rewards and fills _run, Animate dresses the pooled object and
 * begins Present, and Present ends in OnDispose, which begins FlyRewards. When the flight is over,
 * Dispose empties _run, recycles the object and tells the caller. Begin cancels the running
 * sequence before it starts the next, so they don't compete for the animation player. The skip
 * button and the Escape key reach the sequences through _run.tapped, while the claim button cuts
 * in through OnDispose.
 */
#include "windows/chest/ChestAnimation.h"

#include <algorithm>

#include "engine/animation/AnimationPlayer.h"
#include "engine/app/Screen.h"
#include "engine/core/Engine.h"
#include "engine/core/reflection/Describe.h"
#include "engine/input/Input.h"
#include "engine/scene/ObjectTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/layout/GridLayout.h"
#include "engine/ui/pointer/EventSystem.h"
#include "framework/events/EventsManager.h"
#include "framework/log/BridgeLog.h"
#include "framework/pools/ExtensionMethodsPoolManager.h"
#include "framework/systems/Systems.h"
#include "rewards/RewardDisplayDataExtensions.h"
#include "rewards/cards/ManagerReward.h"
#include "rewards/fees/RewardFeeAdd.h"
#include "ui/animation/AnimationSystem.h"
#include "ui/currency/AnimatedCurrencyContainer.h"
#include "ui/localization/LocalizedLabel.h"
#include "ui/rewards/RewardCaptions.h"
#include "ui/window/CanvasUISystem.h"
#include "ui/window/UIWindowContainer.h"
#include "ui/window/WindowCommands.h"
#include "windows/chest/ChestRewardAnimation.h"
#include "windows/chest/ChestSummaryElement.h"
#include "windows/chest/EventRankUpPanel.h"
#include "windows/chest/ObjectDetails.h"
#include "windows/chest/ObjectivePanel.h"
#include "windows/chest/RewardVisualsComponent.h"
#include "windows/dialogs/GeneralInfoWindowMediator.h"
#include "windows/toast/MessageToastWindow.h"
#include "windows/toast/OpenToastCommand.h"
#include "world/audio/BrintAudioSystem.h"

namespace {

// The summary gathers in the middle of the screen before its rewards fly.
constexpr float GatherDelay = 0.1f;
constexpr float GatherSeconds = 0.25f;
constexpr float GatherStagger = 0.01f;
// Outlasts the moves, whatever the number of slots. With 10 slots the last one starts at 0.09 s
// and lands at 0.34 s, while FlyRewards waits 0.5 + 10 * 0.01 = 0.6 s.
constexpr float GatherRest = 0.5f;
constexpr float ColumnsThatFit = 3.1f;

// Reached through the engine and not through a dialog, so a listener needs no dialog at hand to
// subscribe.
struct DialogEvents {
    Event<ChestPopupAnimationState> stateChanged;
};

// An empty name means silence and gives null, so a caller has to test the result before using it.
Ref<AudioSource> PlaySound(const std::string& name) {
    return name.empty() ? nullptr : Systems::Get<BrintAudioSystem>()->Play(name);
}

// Claims the rewards once more, marked as gained from an ad. Entries that are display data without
// being an IReward fail the cast and are passed over.
void GrantAgain(const RewardDisplayList& rewards) {
    for (const auto& shown : rewards) {
        if (auto* reward = dynamic_cast<IReward*>(shown.get())) reward->ClaimReward(std::nullopt, GainType::AdReward);
    }
    OpenToastCommand::OfKey("luckywheel_rewarddoubled").Execute();
}

void ReportFailedVideo() {
    GeneralInfoWindowData data;
    data.TextKey = "video_ad_fail";
    data.WindowType = GeneralInfoWindowType::VideoAdFail;
    OpenWindowCommand<IGeneralInfoWindow, GeneralInfoWindowData>(data, {.forceShow = true}).Execute();
}

}  // namespace

// The run, the sequence, the subscriptions and the pool's prefab are left out, since code sets
// them for each showing.
DESCRIBE(ChestAnimation) {
    type.Base<Component>()
        .Field("player", &ChestAnimation::_player)
        .Field("chestDropAnimation", &ChestAnimation::_chestDropAnimation)
        .Field("chestOpenAnimation", &ChestAnimation::_chestOpenAnimation)
        .Field("chestCardInAnimation", &ChestAnimation::_chestCardInAnimation)
        .Field("chestCardInAnimationLoopable", &ChestAnimation::_chestCardInAnimationLoopable)
        .Field("chestCardOutAnimation", &ChestAnimation::_chestCardOutAnimation)
        .Field("summaryAnimation", &ChestAnimation::_summaryAnimation)
        .Field("rewardEndChestAnimation", &ChestAnimation::_rewardEndChestAnimation)
        .Field("rewardFadeOutChestAnimation", &ChestAnimation::_rewardFadeOutChestAnimation)
        .Field("rewardFadeOutSingleAnimation", &ChestAnimation::_rewardFadeOutSingleAnimation)
        .Field("chestAppearSound", &ChestAnimation::_chestAppearSound)
        .Field("chestClickItemSound", &ChestAnimation::_chestClickItemSound)
        .Field("chestOpenSound", &ChestAnimation::_chestOpenSound)
        .Field("chestShowItemSound", &ChestAnimation::_chestShowItemSound)
        .Field("rareItemSound", &ChestAnimation::_rareItemSound)
        .Field("using3DModels", &ChestAnimation::_using3DModels)
        .Field("chestLids", &ChestAnimation::_chestLids)
        .Field("chestBodies", &ChestAnimation::_chestBodies)
        .Field("particles", &ChestAnimation::_particles)
        .Field("fadeBg", &ChestAnimation::_fadeBg)
        .Field("singleRewardFadeBg", &ChestAnimation::_singleRewardFadeBg)
        .Field("chestRewardFadeBg", &ChestAnimation::_chestRewardFadeBg)
        .Field("skipButton", &ChestAnimation::_skipButton)
        .Field("chestElementVisuals", &ChestAnimation::_chestElementVisuals)
        .Field("summarySlots", &ChestAnimation::_summarySlots)
        .Field("singleItemNameContainer", &ChestAnimation::_singleItemNameContainer)
        .Field("singleItemNameText", &ChestAnimation::_singleItemNameText)
        .Field("chestRewardAnimation", &ChestAnimation::_chestRewardAnimation)
        .Field("genericPanel", &ChestAnimation::_genericPanel)
        .Field("description", &ChestAnimation::_description)
        .Field("objectivePanel", &ChestAnimation::_objectivePanel)
        .Field("rankUpPanel", &ChestAnimation::_rankUpPanel)
        .Field("managerDetailsWindow", &ChestAnimation::_managerDetailsWindow)
        .Field("doubleRewardPanel", &ChestAnimation::_doubleRewardPanel)
        .Field("doubleRewardButtonsContainer", &ChestAnimation::_doubleRewardButtonsContainer)
        .Field("claimX1Button", &ChestAnimation::_claimX1Button)
        .Field("claimX2Button", &ChestAnimation::_claimX2Button)
        .Field("singleItemYPosition", &ChestAnimation::_singleItemYPosition)
        .Field("multipleItemsYPosition", &ChestAnimation::_multipleItemsYPosition);
}

Ref<ChestAnimation> ChestAnimation::CreateChestAnimationInstance(RewardDisplayList rewards,
                                                                 std::optional<GatchaAnimationModel> animationModel,
                                                                 std::optional<GatchaAnimationSprite> animationSprite,
                                                                 ChestAnimationData data, Handler onDisposed,
                                                                 bool enableDoubleRewards) {
    // Nulls go before anything counts or reads the list: ShowCard dereferences its reward, and the
    // count decides between a lone card and a summary.
    std::erase(rewards, nullptr);
    // Highest order first. The sort is stable, so orders 1, 3, 3 become 3, 3, 1 and the two equal
    // rewards stay as the caller had them.
    std::ranges::stable_sort(rewards, std::greater(),
                             [](const auto& reward) { return RewardDisplayDataExtensions::RewardOrder(reward.get()); });

    const auto prefab = UIWindowContainer::Current().GetPrefab<ChestAnimation>();
    // Above the windows that are open, and below those that it opens itself.
    const Ref<SceneObject> layer = Systems::Get<CanvasUISystem>()->GetLayer(UILayerEnum::Popups)->LayerTransform();
    const Ref<ChestAnimation> dialog = ExtensionMethodsPoolManager::GetPoolObject(prefab, layer);
    // Dispose needs the prefab again to hand the object back to the pool.
    dialog->_chestAnimationPrefab = prefab;
    // Replaces the whole run. The progress flags are not listed and so fall back to false,
    // whatever the showing before left in them.
    dialog->_run = {std::move(rewards), std::move(animationModel), std::move(animationSprite),
                    std::move(data),    std::move(onDisposed),     enableDoubleRewards};
    return dialog;
}

Event<ChestPopupAnimationState>& ChestAnimation::AnimationStateChanged() {
    return Engine::Get<DialogEvents>().stateChanged;
}

void ChestAnimation::Animate() {
    // The dialog before this one has set them going again.
    AnimatedCurrencyContainer::SetAllowAnimation(false);
    Node().SetActive(true);
    // FlyRewards fades a lone card out, and the pooled object would otherwise start its next
    // showing with the card still faded.
    _chestElementVisuals->GetComponent<ChestSummaryElementBase>()->FadeIn();
    _fadeBg->SetSprite(RewardCount() < 2 ? _singleRewardFadeBg : _chestRewardFadeBg);
    _chestRewardAnimation->Reset();
    // CentreSummary moved the slots in an earlier showing, so they are put back first.
    for (const auto& slot : _summarySlots) slot->Node().SetLocalPosition({});
    DressChest();
    ShowPanels();
    // With rank-up data the presentation waits. The dialog stands still on the first frame of the
    // drop clip until the handler that ShowPanels gave to the rank-up panel begins Present.
    if (!_run.data.EventRankUpPanelData) return Begin(&ChestAnimation::Present);
    Pose(_chestDropAnimation);
    _player->Stop();
}

// The exchange marks the claim and returns the old value, so a second call, say from Present after
// the claim button, stops here. A run without a handler stops here too, as it does once Dispose
// has emptied _run.
void ChestAnimation::OnDispose() {
    if (!_run.onDisposed || std::exchange(_run.claimed, true)) return;
    HideCaptions();
    _rankUpPanel->Dispose();
    onPreDisposed(*this);
    // The listeners belong to this showing; kept, they would be called again at the claim of the
    // next one that uses this object.
    onPreDisposed = {};
    // Cancels Present if that still waits for a clip or a tap. When Present itself makes this call
    // it is at its last statement, so the cancellation finds nothing left to interrupt.
    Begin(&ChestAnimation::FlyRewards);
}

void ChestAnimation::Dispose() {
    // Takes the handler out and resets the run in one step. The handler thus outlives the
    // recycling below, and a late call to OnDispose finds none and does nothing.
    const Handler onDisposed = std::exchange(_run, {}).onDisposed;
    _sequence.Cancel();
    _disposables.Clear();
    _player->Stop();
    _chestRewardAnimation->Reset();
    _managerDetailsWindow->Node().SetActive(false);
    _rankUpPanel->Dispose();
    HideCaptions();
    for (const auto& slot : _summarySlots) slot->Dispose();
    ExtensionMethodsPoolManager::Recycle(this, _chestAnimationPrefab);
    // Last: the next reward may take this dialog again at once.
    if (onDisposed) onDisposed(*this);
}

// Multiplies the backdrop's alpha with that of every CanvasGroup from its own node up to the root,
// so a fade further up counts as well. A backdrop at 0.8 under a group at 0.7 gives 0.56 and
// covers; under one at 0.6 it gives 0.48 and does not.
bool ChestAnimation::CoversTheScreen() const {
    if (!Node().ActiveInHierarchy() || !_fadeBg || !_fadeBg->Node().ActiveInHierarchy()) return false;
    float alpha = _fadeBg->Alpha();
    for (const SceneObject* node = &_fadeBg->Node(); node; node = node->RawParent())
        if (const Ref<CanvasGroup> group = node->GetComponent<CanvasGroup>()) alpha *= group->Alpha();
    return alpha >= 0.5f;
}

void ChestAnimation::RestoreCanvases() { EventsManager::SendEvent(CanvasStateAnimationGameEvent(false)); }

// These subscriptions are tied to the component and serve all its showings, so they stay out of
// _disposables, which Dispose clears each time.
void ChestAnimation::Awake() {
    _skipButton->OnClick().Subscribe([this] { _run.tapped = true; }).AddTo(this);
    _claimX1Button->OnClick().Subscribe([this] { OnDispose(); }).AddTo(this);
    _claimX2Button->OnClick().Subscribe([this] { TryToDouble(); }).AddTo(this);
}

void ChestAnimation::Update() {
    if (!Input::KeyDown(KeyCode::Escape)) return;
    // The details window takes the key first, so one press closes it without also counting as a
    // tap on the dialog.
    if (_managerDetailsWindow->Node().ActiveSelf()) return _managerDetailsWindow->Close();
    // The key does what a tap does, unless a window lies over the dialog.
    const Graphic* top = Engine::Get<EventSystem>().Raycast(Screen::Size() / 2.0f);
    if (top && top->Node().IsChildOf(Node())) _skipButton->Click();
}

// A view of the slots that this showing fills, capped by both counts: 3 rewards on 10 slots give
// 3, and 12 rewards give 10.
std::span<const Ref<ChestSummaryElementBase>> ChestAnimation::UsedSlots() const {
    return std::span(_summarySlots).first(std::min(RewardCount(), _summarySlots.size()));
}

// Switches each part on or off explicitly, because a pooled object still wears the look of its
// last showing. Lids appear with 3D models only.
void ChestAnimation::DressChest() {
    _particles->SetActive(HasChest());
    for (const Ref<SceneObject>& body : _chestBodies) body->SetActive(HasChest());
    for (const Ref<SceneObject>& lid : _chestLids) lid->SetActive(HasChest() && _using3DModels);
    if (_using3DModels && _run.model) {
        for (const Ref<SceneObject>& lid : _chestLids) _run.model->SwapAnimationChestLid(*lid);
        for (const Ref<SceneObject>& body : _chestBodies) _run.model->SwapAnimationChestBody(*body);
    } else if (!_using3DModels && _run.sprite) {
        // Sprite mode needs at least two bodies, or at throws. That would happen outside
        // Supervise, so the exception would reach the caller of Animate.
        _run.sprite->SwapAnimationChestSprites(*_chestBodies.at(0), *_chestBodies.at(1));
    }
}

void ChestAnimation::ShowPanels() {
    const ChestAnimationData& data = _run.data;
    _genericPanel->SetActive(data.GenericRewardData.has_value());
    if (data.GenericRewardData) _description->SetText(data.GenericRewardData->Title);
    _objectivePanel->SetData(data.ObjectivePanelData);
    // The banner of a finished mission says what its toast said, and the toast would stand over the reward.
    if (data.ObjectivePanelData) {
        if (const auto toast = Systems::Get<CanvasUISystem>()->GetWindowInstance<MessageToastWindow>())
            CloseWindowCommand(toast->Node()).Execute();
    }
    _rankUpPanel->SetData(data.EventRankUpPanelData, [this] { Begin(&ChestAnimation::Present); });
}

// The source is swapped for a fresh one before the old one is cancelled. The new sequence
// therefore reads a token that is still live, and anything the cancellation sets off already sees
// the new source.
void ChestAnimation::Begin(Task<> (ChestAnimation::*sequence)()) {
    std::exchange(_sequence, {}).Cancel();
    Supervise((this->*sequence)()).Forget();
}

// The outermost frame of each sequence. Its task is forgotten, so nobody else would catch what is
// thrown. A cancellation passes quietly; another exception is logged and ends the dialog through
// Dispose, so that the caller's handler still runs and is not left waiting.
Task<> ChestAnimation::Supervise(Task<> sequence) {
    try {
        co_await sequence;
    } catch (const OperationCanceled&) {
        // The claim, or the end of the dialog, has taken over.
    } catch (const std::exception& error) {
        BridgeLog::LogError(std::string("The chest dialog failed: ") + error.what(), LogMessageType::GAME_LOOP);
        Dispose();
    }
}

// A chest with three rewards opens, brings each card in and out, and then lines all three up. A
// chest with one reward opens and shows that card, without a chest the first card stands alone,
// and with no rewards the claim follows directly.
Task<> ChestAnimation::Present() {
    if (HasChest()) co_await OpenChest();
    if (HasSummary()) {
        for (std::size_t i = 0; i < RewardCount(); ++i) {
            co_await ShowCard(i);
            co_await PlayClip(_chestCardOutAnimation);
        }
        co_await ShowSummary();
    } else if (RewardCount() > 0) {
        co_await ShowCard(0);
    }
    OnDispose();
}

Task<> ChestAnimation::OpenChest() {
    co_await PlayClip(_chestDropAnimation, _chestAppearSound);
    // A tap during the drop only cuts the clip short. NextTap clears the flag, so opening takes a
    // tap of its own.
    co_await NextTap();
    co_await PlayClip(_chestOpenAnimation, _chestOpenSound);
}

Task<> ChestAnimation::ShowCard(std::size_t index) {
    // A shared copy that keeps the reward alive across the waits below, independent of _run.
    const std::shared_ptr<IRewardDisplayData> reward = _run.rewards[index];
    _chestElementVisuals->SetContent(*reward);
    const auto* cards = dynamic_cast<const IRewardWithRarity*>(reward.get());
    // An unset rare sound makes this false, so a better card falls back on the ordinary sound and
    // does not come out in silence.
    const bool rare = cards && cards->Rarity() != ManagerRarity::Common && !_rareItemSound.empty();
    // The first card always uses the plain clip; later ones use the loopable clip if the prefab
    // has it.
    const bool later = index > 0 && _chestCardInAnimationLoopable;
    // Written before the card flies, so that the clip can show it as the card turns over.
    if (_singleItemNameText)
        _singleItemNameText->SetText((reward->HasQuantity() ? reward->Quantity() + " " : "") +
                                     RewardCaptions::Kind(*reward));
    co_await PlayClip(later ? _chestCardInAnimationLoopable : _chestCardInAnimation,
                      rare ? _rareItemSound : _chestShowItemSound);

    // Only a lone reward is offered for doubling here. With several, ShowSummary makes the offer
    // once for the whole list.
    if (RewardCount() == 1) OfferDoubling(_singleItemYPosition);
    if (_singleItemNameContainer) _singleItemNameContainer->SetActive(true);
    // Waiting first, so that a listener who claims ends the wait.
    const Task<> tap = NextTap();
    AnimationStateChanged()(ChestPopupAnimationState::RewardIdle);
    co_await tap;
    PlaySound(_chestClickItemSound);
    HideCaptions();
}

Task<> ChestAnimation::ShowSummary() {
    // Taken once, at the start. A listener called below may claim, which replaces _sequence, and a
    // token read after that would belong to FlyRewards.
    const CancellationToken token = _sequence.Token();
    Pose(_summaryAnimation);
    FillSummary();
    // Cleared once for the whole line-up and not for each slot, so a single tap rushes through all
    // the slots that are left, without their sounds.
    _run.tapped = false;
    for (const auto& slot : UsedSlots()) {
        const Ref<AnimationState> showing = slot->ShowElement();
        if (!_run.tapped) PlaySound(_chestClickItemSound);
        if (slot == _summarySlots.front()) AnimationStateChanged()(ChestPopupAnimationState::Summary);
        // A listener of the event above may have claimed and so cancelled this sequence; the throw
        // keeps the loop from going on beside FlyRewards.
        token.ThrowIfCancellationRequested();
        co_await WaitUntil([&] { return _run.tapped || !showing->IsPlaying(); }, token);
        slot->Skip();
    }
    // Set only when the line-up is complete, so that until then a press on a slot opens no
    // details.
    _run.canShowDetails = true;
    OfferDoubling(_multipleItemsYPosition);
    co_await NextTap();
}

Task<> ChestAnimation::FlyRewards() {
    const CancellationToken token = _sequence.Token();
    const Ref<ChestSummaryElementBase> card = _chestElementVisuals->GetComponent<ChestSummaryElementBase>();
    if (HasSummary()) {
        // The claim can come while the chest or a card is still showing, before ShowSummary has
        // filled the slots.
        FillSummary();
        for (const auto& slot : UsedSlots()) slot->Skip();
        Pose(_rewardEndChestAnimation);
        co_await Delay(GatherDelay, token);
        CentreSummary();
        co_await Delay(GatherRest + GatherStagger * static_cast<float>(UsedSlots().size()), token);
    }
    // Both branches give a span, so the steps below treat a lone card and a summary alike.
    const auto cards = HasSummary() ? UsedSlots() : std::span(&card, 1);
    for (const auto& each : cards) each->FadeOut();
    RestoreCanvases();
    Pose(HasSummary() ? _rewardFadeOutChestAnimation : _rewardFadeOutSingleAnimation);
    _chestRewardAnimation->SetData(_run.rewards, cards, _run.rewardsDoubled);
    // The sequence ends here, but the run must stay filled until the flight reports its end, and
    // Dispose then clears it.
    _chestRewardAnimation->Animate([this] { Dispose(); });
}

// ShowSummary and FlyRewards both come here, and the flag lets only the first of them fill the
// slots. Rewards beyond the slots are logged and get no place in the summary, though FlyRewards
// still passes on the full list.
void ChestAnimation::FillSummary() {
    if (std::exchange(_run.summaryFilled, true)) return;
    if (RewardCount() > _summarySlots.size())
        BridgeLog::LogError("Chest summary wants to display more rewards than available slots",
                            LogMessageType::GAME_FLOW);
    for (std::size_t i = 0; i < UsedSlots().size(); ++i)
        _summarySlots[i]->SetElementData(_run.rewards[i], [this](const auto& reward) { OpenDetails(reward); });
}

// Moves the midpoint of the first and last slot to half the screen's height. On a height of 1000
// with slots at 700 and 500 the shift is (1000 - 700 - 500) / 2 = -100, and they end at 600 and
// 400. There must be at least one slot, since front and back are read unchecked.
void ChestAnimation::CentreSummary() {
    const auto slots = UsedSlots();
    const float shift = (Screen::Size().y - slots.front()->Node().Position().y - slots.back()->Node().Position().y) / 2;
    float delay = 0;
    for (const auto& slot : slots) {
        // Held so that Dispose can end a move that is still running before the object returns to
        // the pool.
        _disposables +=
            ObjectTweens::Move(slot, ObjectTweens::Axis::Y, slot->Node().Position().y + shift, GatherSeconds)
                .SetDelay(delay)
                .AsSubscription();
        delay += GatherStagger;
    }
}

// The clip and the sound name are taken by value, because the coroutine's frame must own them
// while it waits.
Task<> ChestAnimation::PlayClip(Asset<AnimationClip> clip, std::string sound) {
    const CancellationToken token = _sequence.Token();
    const Ref<AudioSource> voice = PlaySound(sound);
    Pose(clip);
    // Read after Pose, which has just made this clip the current one.
    const Ref<AnimationState> state = _player->Current();
    _run.tapped = false;
    co_await WaitUntil([&] { return _run.tapped || !state->IsPlaying(); }, token);
    // The clip has run out by itself, so it already stands at its end and its sound may finish.
    if (!state->IsPlaying()) co_return;

    if (voice) voice->Stop();
    // The next step builds on the final pose, so a clip tapped at 40 percent is moved to its end
    // and evaluated at once, not left where the tap found it.
    state->SetNormalizedTime(1);
    state->Stop();
    _player->Evaluate();
}

// Drops a tap that came earlier, so that only one made from now on counts.
Task<> ChestAnimation::NextTap() {
    _run.tapped = false;
    co_await WaitUntil([this] { return _run.tapped; }, _sequence.Token());
}

// Evaluate applies the first frame at once and does not leave it to the player's next update. The
// clip then plays on from there unless it is stopped.
void ChestAnimation::Pose(const Asset<AnimationClip>& clip) {
    _player->Play(clip)->SetTime(0);
    _player->Evaluate();
}

void ChestAnimation::OfferDoubling(float height) {
    if (!_run.enableDoubleRewards) return;
    _doubleRewardPanel->SetActive(true);
    // Only the height differs between a lone card and a summary; the horizontal position stays as
    // laid out.
    _doubleRewardButtonsContainer->SetAnchoredPosition({_doubleRewardButtonsContainer->AnchoredPosition().x, height});
}

void ChestAnimation::HideCaptions() {
    _doubleRewardPanel->SetActive(false);
    if (_singleItemNameContainer) _singleItemNameContainer->SetActive(false);
}

void ChestAnimation::TryToDouble() {
    // Takes the buttons away before the video, so that the offer can't be taken twice.
    HideCaptions();
    // The player may have tapped on by the time the video ends, so the grant holds on to the rewards itself.
    const auto watched = [self = Ref(this), rewards = _run.rewards] {
        GrantAgain(rewards);
        // The object may be gone, or pooled and by now showing other rewards. The grant above
        // stands in both cases, but a foreign showing must be neither marked as doubled nor
        // claimed.
        if (!self || self->_run.rewards != rewards) return;
        // Set before the claim, since FlyRewards passes this flag on to the flight.
        self->_run.rewardsDoubled = true;
        self->OnDispose();
    };
    try {
        RewardFeeAdd(VideoPlacement::LuckyWheel_DoubleReward, AdRewardType::LuckyWheelDoubleReward)
            .TryToPayFee(watched, ReportFailedVideo);
    } catch (const std::exception& error) {
        BridgeLog::LogError(error.what(), LogMessageType::GENERAL);
    }
}

// Does nothing before the summary is complete or after the claim. A reward that is no
// ManagerReward reaches the window as null.
void ChestAnimation::OpenDetails(const std::shared_ptr<IRewardDisplayData>& reward) {
    if (!_run.canShowDetails || _run.claimed) return;
    PlaySound(_chestClickItemSound);
    _managerDetailsWindow->SetRewardAndTryToShow(dynamic_cast<const ManagerReward*>(reward.get()));
}

DESCRIBE(LurvanChestAnimation) {
    type.Base<ChestAnimation>()
        .Field("singleItemGlow", &LurvanChestAnimation::_singleItemGlow)
        .Field("cardContent", &LurvanChestAnimation::_cardContent)
        .Field("singleItemScale", &LurvanChestAnimation::_singleItemScale)
        .Field("singleItemPosition", &LurvanChestAnimation::_singleItemPosition)
        .Field("summaryGrid", &LurvanChestAnimation::_summaryGrid)
        .Field("summaryColumns", &LurvanChestAnimation::_summaryColumns);
}

void LurvanChestAnimation::Animate() {
    const bool alone = RewardCount() == 1;
    // Both cases are written out, because a pooled dialog may have shown a lone reward before and
    // would keep its size and place.
    _cardContent->SetLocalPosition(alone ? _singleItemPosition : Vector3());
    _cardContent->SetLocalScale(alone ? _singleItemScale : Vector3(1));
    _singleItemGlow->SetActive(alone);

    // Entry n - 1 serves n rewards. With columns 1, 2, 3, 3, 5, seven rewards are clamped to the
    // fifth entry and get 5 columns, and zero rewards use the first. The list needs at least one
    // entry, or the bounds of the clamp cross.
    const int columns = _summaryColumns.at(std::clamp<std::size_t>(RewardCount(), 1, _summaryColumns.size()) - 1);
    _summaryGrid->SetColumns(columns);
    // Five columns give 3.1 / 5 = 0.62; three give about 1.03, which is capped at 1 so that the
    // grid is never enlarged.
    _summaryGrid->Node().SetLocalScale(Vector3(std::min(ColumnsThatFit / static_cast<float>(columns), 1.0f)));
    // Comes last, because it can begin the presentation, and the layout has to be in place by
    // then.
    ChestAnimation::Animate();
}
