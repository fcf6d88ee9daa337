/*
 * Brings a drone in to hover, waits and takes it out again on one tween sequence, while its lane
 * moves to keep it off the rest of the interface. RestartDrone, UpdateDrone and StopDrone are the
 * caller's controls, but here UpdateDrone only tells whether the flight goes on. KeepClear runs at
 * each restart and in every LateUpdate of a visible drone: it picks the clearest lane, eases
 * towards it and registers the drone's rectangle with ScreenAreaSystem. A hand pointer appears
 * with some drones to invite a tap.
 */
#include "windows/rewards/LurvanAirdropDrone.h"

#include "economy/company/AssemblyCompany.h"
#include "economy/systems/AssemblySiteSystem.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/core/reflection/Describe.h"
#include "engine/scene/ObjectTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/controls/Button.h"
#include "framework/events/EventsManager.h"
#include "framework/systems/Systems.h"
#include "ui/screen/ScreenAreaSystem.h"
#include "world/audio/BrintAudioSystem.h"

DESCRIBE(LurvanAirdropHandPointer) {
    using Self = LurvanAirdropHandPointer;
    type.Base<Component>()
        .Field("animator", &Self::_animator)
        .Field("showHandAfterSkippedAirdrops", &Self::_showHandAfterSkippedAirdrops);
}

DESCRIBE(LurvanAirdropDrone) {
    using Self = LurvanAirdropDrone;
    type.Base<AirdropDroneBase>()
        .Field("moveInDuration", &Self::_moveInDuration)
        .Field("moveOutDuration", &Self::_moveOutDuration)
        .Field("waitDuration", &Self::_waitDuration)
        .Field("startRect", &Self::_startRect)
        .Field("targetRect", &Self::_targetRect)
        .Field("fadeOutType", &Self::_fadeOutType)
        .Field("fadeOutTime", &Self::_fadeOutTime)
        .Field("loopType", &Self::_loopType)
        .Field("loopEndTime", &Self::_loopEndTime)
        .Field("droneObject", &Self::_droneObject)
        .Field("droneButton", &Self::_droneButton)
        .Field("audioAsset", &Self::_audioAsset)
        .Field("handPointer", &Self::_handPointer);
}

void LurvanAirdropHandPointer::Awake() {
    _canvasGroup = GetComponent<CanvasGroup>();
    // Runs before the sequence below is built, so Hide has to work with an empty tween.
    Hide();
    EventsManager::AddListener<DroneTapSuccessGameEvent>([this] { _skippedAirdrops = 0; }).AddTo(*this);
    _showHandSequence =
        Tweens::Sequence(*this).AppendCallback([this] { _animator->SetActive(true); }).AppendInterval(0.7f);
    if (_canvasGroup) _showHandSequence = _showHandSequence.Append(ObjectTweens::Fade(*_canvasGroup, 1, 0.5f));
    // Built once and kept paused, without auto-kill, so that Restart can replay it. The hand's
    // object turns on at once but stays transparent for 0.7 seconds, then fades in over 0.5.
    _showHandSequence.SetAutoKill(false).Pause();
}

// Called once for each drone that sets out. Without a company the rank counts as 0, and above
// MaxLevel the drone is not even counted. The first drone at rank 3 shows the hand straight away;
// otherwise, with a threshold of 2, two drones pass without it and the third shows it. Showing the
// hand or tapping a drone starts the count again.
void LurvanAirdropHandPointer::Show() {
    const auto sites = Systems::Find<AssemblySiteSystem>();
    const Ref<AssemblyCompany> company = sites ? sites->CurrentAssemblyCompany() : nullptr;
    const int rank = company ? company->PrestigeLevel() : 0;
    if (rank > MaxLevel) return;
    ++_skippedAirdrops;
    if (rank == 3 && _isFirstAirdrop) {
        _isFirstAirdrop = false;
        Restart();
    } else if (_skippedAirdrops > _showHandAfterSkippedAirdrops) {
        Restart();
    }
}

void LurvanAirdropHandPointer::Restart() {
    _skippedAirdrops = 0;
    // The fade only goes up to 1, so a replay needs the hand transparent first.
    if (_canvasGroup) _canvasGroup->SetAlpha(0);
    _showHandSequence.Restart();
}

void LurvanAirdropHandPointer::Hide() {
    _showHandSequence.Pause();
    if (_animator) _animator->SetActive(false);
    if (_canvasGroup) _canvasGroup->SetAlpha(0);
}

bool LurvanAirdropHandPointer::IsPointing() const { return _animator && _animator->ActiveSelf(); }

void LurvanAirdropDrone::Start() {
    // The lane's own place. KeepClear adds its offsets to this and not to the current position, so
    // they do not pile up from frame to frame.
    _lanePlace = RectTransform::Of(Node()).AnchoredPosition();
    _droneButton->OnClick().Subscribe([] { EventsManager::SendEvent(DroneTapSuccessGameEvent()); }).AddTo(*this);
    _droneObject->Node().SetActive(false);
    RectTransform& drone = *_droneObject;
    // Both ends are read here once, so later changes to the two rects do not alter the flight. One
    // run lasts the sum of the three durations, and its last callback is what ends UpdateDrone.
    _moveSequence = Tweens::Sequence(*this)
                        .Append(ObjectTweens::MoveAnchored(drone, _targetRect->AnchoredPosition(), _moveInDuration)
                                    .SetEase(Ease::OutExpo))
                        .AppendInterval(_waitDuration)
                        .Append(ObjectTweens::MoveAnchored(drone, _startRect->AnchoredPosition(), _moveOutDuration)
                                    .SetEase(Ease::InExpo))
                        .AppendCallback([this] { _moveSequenceFinished = true; });
    _moveSequence.SetAutoKill(false).Pause();
    _initialized = true;
}

void LurvanAirdropDrone::RestartDrone() {
    if (!_initialized) return;
    _moveSequence.Pause();
    _moveSequenceFinished = false;
    // Placed and made active before KeepClear, which measures the drone where it stands and
    // registers only an active one.
    _droneObject->SetAnchoredPosition(_startRect->AnchoredPosition());
    _droneObject->Node().SetActive(true);
    // It comes in from beyond the edge: its lane may start at any height.
    KeepClear(0, true);
    if (_handPointer) _handPointer->Show();
    _moveSequence.Restart();

    const auto audio = Systems::Get<BrintAudioSystem>();
    if (_fadeOutType == FadeOutType::Full)
        audio->FadeOutMixerGroup(BrintAudioSystem::MusicParameter, {}, _fadeOutTime, 0);
    else if (_fadeOutType == FadeOutType::Half)
        audio->FadeOutMixerGroup(BrintAudioSystem::MusicParameter, {}, _fadeOutTime,
                                 BrintAudioSystem::SavedMusicVolume() / 2);
    _audioSource = audio->Play(_audioAsset, _loopType != LoopType::None);
    // A timer left from the drone before would cut this one's loop short.
    _loopEnd.Kill();
    if (_loopType == LoopType::FixedTime) _loopEnd = Tweens::DelayedCall(*this, _loopEndTime, [this] { EndLooping(); });
}

void LurvanAirdropDrone::StopDrone() {
    _moveSequence.Pause();
    _moveSequenceFinished = true;
    _droneObject->Node().SetActive(false);
    // A hidden drone must give up its sign, or the area would go on counting a place that is
    // empty.
    if (const Ref<ScreenAreaSystem> area = Systems::Find<ScreenAreaSystem>()) area->SetSign(*this, std::nullopt);
    if (_handPointer) _handPointer->Hide();
    // Restored only if this drone's settings had the music lowered.
    if (_fadeOutType != FadeOutType::None) Systems::Get<BrintAudioSystem>()->RestoreMusicVolume();
    if (_loopType == LoopType::UntilDroneDisappears) EndLooping();
}

void LurvanAirdropDrone::LateUpdate() {
    // While it is still more beyond the edge than in sight, it takes up its lane at once: the club may change around it
    // as it comes in, as the objectives give way to its notice.
    if (_initialized && _droneObject->Node().ActiveSelf())
        KeepClear(_laneShift, _droneObject->ScreenRect().Center().x < 0);
}

void LurvanAirdropDrone::OnDisable() {
    if (const Ref<ScreenAreaSystem> area = Systems::Find<ScreenAreaSystem>()) area->SetSign(*this, std::nullopt);
}

// Picks the offset of the lane that covers least, starting the search at the given height, and
// moves there at once or by easing. Heights are tried first; the hover point is pulled back
// towards the edge only if something tappable stays covered at the best height. Offsets are in
// screen pixels until the lane is placed.
void LurvanAirdropDrone::KeepClear(float from, bool atOnce) {
    const Ref<ScreenAreaSystem> area = Systems::Find<ScreenAreaSystem>();
    if (!area) return;
    // Its way, at its lane's own place: from the edge that it comes in by to the far side of where it hovers.
    RectTransform& lane = RectTransform::Of(Node());
    // Rectangles are in pixels and anchored positions in the lane's units. A lane 200 units high
    // that covers 400 pixels gives 2; one without height falls back to 1.
    const float pixelsPerUnit = lane.Size().y > 0 ? lane.ScreenRect().height / lane.Size().y : 1;
    const Rect drone = _droneObject->ScreenRect();
    const float toHover = (_targetRect->AnchoredPosition().x - _droneObject->AnchoredPosition().x) * pixelsPerUnit;
    const float hoverLeft = drone.x + toHover - _laneAside;
    // The current offsets are taken out again, so the strip stands where the lane would be
    // unmoved. A drone from 300 to 380 in height with a shift of 40 gives a strip from 260 to 340.
    const Rect way =
        Rect::FromCorners({0, drone.y - _laneShift},
                          {std::max(drone.Max().x, drone.Max().x + toHover) - _laneAside, drone.Max().y - _laneShift});
    // What can be tapped counts for far more than an amount that it would hide for a moment.
    constexpr float Tappable = 100;
    std::vector<std::pair<Rect, float>> clearOf;
    for (const Rect& cover : area->Covers()) clearOf.emplace_back(cover, Tappable);
    for (const auto& [sign, drawn] : area->Signs()) {
        const auto* component = dynamic_cast<const Component*>(sign);
        // Its own sign is left out, or the drone would keep fleeing from itself.
        if (sign != this && component)
            clearOf.emplace_back(drawn, component->GetComponentInChildren<Button>() ? Tappable : 1);
    }
    // The share of its way that lies over what it keeps clear of, weighed; or only what can be tapped there.
    const auto covered = [&](float aside, float shift, bool tappableOnly = false) {
        // A negative aside shortens the strip from its far end, because the drone then hovers
        // sooner; the end at the screen's edge stays.
        const Rect moved{way.x, way.y + shift, std::max(way.width + aside, 0.0f), way.height};
        float sum = 0;
        for (const auto& [other, weight] : clearOf) {
            if (tappableOnly && weight < Tappable) continue;
            const Rect shared = moved.Intersection(other);
            // An overlap of 10 by 20 pixels adds 200 for an amount, but 20000 for something
            // tappable.
            if (!shared.Empty()) sum += shared.width * shared.height * weight;
        }
        return sum;
    };
    // Anywhere between the interface's bars, nearest the height it has where several are as clear.
    const Rect sight = area->GetRectBetweenPivots(PivotPlacement::BottomHud, PivotPlacement::TopHud);
    // With sight from 100 to 900 and the strip from 260 to 340, shifts run from -160 to 560. The
    // bounds on zero keep the lane's own place in the range even where the strip does not fit.
    const float lowest = std::min(sight.y - way.y, 0.0f);
    const float highest = std::max(sight.Max().y - way.Max().y, 0.0f);
    // A strip 80 pixels high is tried every 2.5 pixels. The floor of 1 keeps the search moving
    // when the strip has no height.
    const float step = std::max(way.height / 32, 1.0f);
    const auto clearest = [&](float aside) {
        std::pair best{from, covered(aside, from)};
        // Looks outward on both sides at once and stops at the first height that covers nothing,
        // or when both sides have left the range. Only a strictly smaller sum replaces the best,
        // so the nearer height wins a tie and the lane does not wander between equal ones.
        for (float distance = step; best.second > 0 && (from - distance >= lowest || from + distance <= highest);
             distance += step) {
            for (const float shift : {from - distance, from + distance}) {
                if (shift < lowest || shift > highest) continue;
                if (const float sum = covered(aside, shift); sum < best.second) best = {shift, sum};
            }
        }
        return best;
    };
    // Where no height keeps what can be tapped clear all the way to its place, as by the foot of a club full of
    // stages, it hovers nearer the edge that it comes in by, but wholly in sight. An amount alone is no reason to.
    const float nearestEdge = std::min(-(hoverLeft - EdgeRoom * pixelsPerUnit), 0.0f);
    const float asideStep = std::max(drone.width / 4, 1.0f);
    float bestAside = 0;
    float best = clearest(0).first;
    float bestTapped = covered(0, best, true);
    // The extra step in the condition lets the last try land on the limit itself: with a limit of
    // -140 and steps of 30 it tries -30, -60, -90, -120 and then -140. With a limit of zero it
    // tries nothing.
    for (float aside = -asideStep; bestTapped > 0 && aside > nearestEdge - asideStep; aside -= asideStep) {
        const float at = std::max(aside, nearestEdge);
        const float shift = clearest(at).first;
        if (const float tapped = covered(at, shift, true); tapped < bestTapped) {
            bestAside = at;
            best = shift;
            bestTapped = tapped;
        }
    }
    // Eases by elapsed time and not by frame: after SettleTime about a hundredth of the gap is
    // left, whatever the frame rate, so 100 pixels shrink to 1. Below half a pixel the value snaps
    // to its goal, so the lane comes to rest.
    const float pct = atOnce ? 1 : 1 - std::pow(0.01f, Time::DeltaTime() / SettleTime);
    const auto settle = [&](float now, float want) {
        return std::abs(want - now) < 0.5f ? want : now + (want - now) * pct;
    };
    _laneShift = settle(_laneShift, best);
    _laneAside = settle(_laneAside, bestAside);
    lane.SetAnchoredPosition(_lanePlace + Vector2(_laneAside, _laneShift) / pixelsPerUnit);
    const bool flies = _droneObject->Node().ActiveSelf();
    // Measured after the lane has moved, so the others see where the drone is now.
    area->SetSign(*this, flies ? std::optional(_droneObject->ScreenRect()) : std::nullopt);
}

// The hum finishes the pass that it is in.
void LurvanAirdropDrone::EndLooping() {
    if (_audioSource && _audioSource->IsPlaying()) _audioSource->SetLoop(false);
}

// The tween sequence does the moving, so this changes nothing and can be asked at any time after
// Start.
bool LurvanAirdropDrone::UpdateDrone() { return _droneObject->Node().ActiveSelf() && !_moveSequenceFinished; }

Rect LurvanAirdropDrone::GetButtonBounds() const { return _droneObject->ScreenRect(); }
