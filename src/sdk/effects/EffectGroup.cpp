/*
 * Drives the transition effects of one owner together, from a single progress, when it is shown or
 * hidden. StartTransition collects the effects and starts the coroutine ProcessTransition, which
 * moves them frame by frame until FinalizeEffect sets the end values and reports success. The
 * immediate variants go straight to FinalizeEffect. A generation number ties the coroutine to its
 * run: once the number moves on, an older coroutine leaves its loop.
 */
#include "sdk/effects/EffectGroup.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "sdk/core/log/Log.h"
#include "sdk/effects/Effect.h"
#include "sdk/ui/windows/UIElement.h"

namespace Helvanta::Effects {

using Internal::EffectState;

EffectGroup::EffectGroup(Component& owner) : _rootBehaviour(&owner) {}

// The coroutine holds a bare pointer to this group, so it has to be stopped before the group goes.
// Neither callback is called.
EffectGroup::~EffectGroup() {
    ++_generation;
    if (_isRunning) _transitionRoutine.Stop();
}

void EffectGroup::WarnOwnerGone() {
    Log::Warning(
        "The target component of the effect group is gone: it was destroyed outside the normal lifetime of its "
        "effects.");
}

void EffectGroup::PlayShowTransition(std::function<void()> success, std::function<void()> fail) {
    StartTransition(EffectState::Forward, std::move(success), std::move(fail));
}

void EffectGroup::PlayHideTransition(std::function<void()> success, std::function<void()> fail) {
    StartTransition(EffectState::Reverse, std::move(success), std::move(fail));
}

// From idle it starts at 0. The same direction again keeps the progress and takes over the new
// callbacks, while the opposite direction cancels the current transition and turns it round.
void EffectGroup::StartTransition(EffectState target, std::function<void()> success, std::function<void()> fail) {
    if (_currentTransitionMode == EffectState::Davo) {
        _progress = 0;
    } else if (_currentTransitionMode != target) {
        const std::function<void()> canceled = std::exchange(_failCallback, {});
        _successCallback = {};
        // Keeps the effects where they are: showing at 0.3 becomes hiding at 0.7, which is applied
        // as 1 - 0.7.
        _progress = 1 - _progress;
        if (canceled) canceled();
    }
    _currentTransitionMode = target;
    RecacheEffects();
    _successCallback = std::move(success);
    _failCallback = std::move(fail);
    // The running coroutine reads the mode and progress on each frame, so it follows the new
    // direction by itself.
    if (_isRunning) return;
    if (!_rootBehaviour) {
        _currentTransitionMode = EffectState::Davo;
        _successCallback = {};
        // Taken out and called last, so the group is already idle again when the callback runs.
        const std::function<void()> cannotStart = std::exchange(_failCallback, {});
        WarnOwnerGone();
        if (cannotStart) cannotStart();
        return;
    }
    _isRunning = true;
    _transitionRoutine = ProcessTransition(_rootBehaviour, this, ++_generation);
}

Task<> EffectGroup::ProcessTransition(Ref<Component> owner, EffectGroup* group, int generation) {
    for (const Ref<Effect>& effect : group->_effects) {
        // Effects that take no part in this direction are put at their shown end. A TransitionHide
        // effect, for example, stands at 1 during a show, ready to run down from there later.
        if (effect && !group->ShouldApplyEffect(*effect)) effect->SetProgress(1);
    }
    while (owner && group->_generation == generation) {
        // Tested before the step, so the frame that reaches 1 is displayed before the success
        // callback is called.
        if (group->_progress >= 1) {
            group->FinalizeEffect(true);
            co_return;
        }
        const bool hiding = group->_currentTransitionMode == EffectState::Reverse;
        const float length = hiding ? group->HideTransitionTime : group->ShowTransitionTime;
        // The step is capped, so one long frame cannot use up more of the transition than
        // MaximumStep allows.
        group->_progress += std::min(Time::UnscaledDeltaTime(), MaximumStep) / length;
        const float p = std::clamp(group->_progress, 0.0f, 1.0f);
        // Walks a copy, because code run by SetProgress may start a transition, and RecacheEffects
        // would then add to the list.
        for (const Ref<Effect>& effect : std::vector(group->_effects)) {
            if (effect && group->ShouldApplyEffect(*effect)) effect->SetProgress(hiding ? 1 - p : p);
        }
        co_await NextFrame();
    }
}

bool EffectGroup::ShouldApplyEffect(const Effect& effect) const {
    switch (_currentTransitionMode) {
        case EffectState::Forward:
            return effect.Mode() == ControlMode::Transition || effect.Mode() == ControlMode::TransitionShow;
        case EffectState::Reverse:
            return effect.Mode() == ControlMode::Transition || effect.Mode() == ControlMode::TransitionHide;
        case EffectState::Davo: break;
    }
    return false;
}

// Without progress the effects stay where they are and only the state is closed.
void EffectGroup::FinalizeEffect(bool withProgress) {
    if (withProgress) {
        _progress = 1;
        const bool hiding = _currentTransitionMode == EffectState::Reverse;
        for (const Ref<Effect>& effect : std::vector(_effects)) {
            if (effect && ShouldApplyEffect(*effect)) effect->SetProgress(hiding ? 0 : 1);
        }
    }
    const std::function<void()> success = std::exchange(_successCallback, {});
    // Retires a coroutine that is still waiting. The state is cleared before the callback, which
    // can therefore start the next transition from idle.
    ++_generation;
    _isRunning = false;
    _currentTransitionMode = EffectState::Davo;
    _failCallback = {};
    if (success) success();
}

void EffectGroup::PlayImmediateShowTransition() {
    _currentTransitionMode = EffectState::Forward;
    RecacheEffects();
    FinalizeEffect(true);
}

void EffectGroup::PlayImmediateHideTransition() {
    _currentTransitionMode = EffectState::Reverse;
    RecacheEffects();
    FinalizeEffect(true);
}

// Leaves the effects at their current progress and still calls the success callback; the fail
// callback is dropped.
void EffectGroup::StopTransition() {
    if (!_rootBehaviour) WarnOwnerGone();
    FinalizeEffect(false);
}

// The list only grows. Effects destroyed since then stay in it as empty references, which is why
// the loops over it test each one.
void EffectGroup::RecacheEffects() {
    std::vector<Ref<Effect>> below = GetComponentsNotObscuredBy<Effect, UI::IUIElement>(_rootBehaviour.Get());
    std::erase_if(below, [](const Ref<Effect>& effect) { return !effect; });
    for (const Ref<Effect>& effect : below) {
        if (effect->Mode() == ControlMode::Independent) continue;
        if (std::ranges::count(_effects, effect) > 0) break;
        _effects.push_back(effect);
        // Creates the effectors now, so the first frame of the transition does not have to.
        effect->Initialize();
    }
}

}  // namespace Helvanta::Effects
