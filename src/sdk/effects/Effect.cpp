/*
 * Plays an effect by raising a normalised progress from 0 to 1 and passing it through the
 * timeline's segments to the effectors. Play and PlayReverse go through BeginRun and RunRoutine to
 * one coroutine, ProcessEffect, which calls SetProgress frame by frame. In both directions
 * _progress rises; Mapped mirrors it for a reverse run. Effects in a transition mode refuse these
 * commands and are moved by outside calls to SetProgress. Initialize has to run before the
 * segments and effectors exist, so the entry points call it themselves.
 */
#include "sdk/effects/Effect.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/reflection/Describe.h"
#include "sdk/core/Core.h"
#include "sdk/core/log/Log.h"
#include "sdk/core/services/UpdateHostService.h"
#include "sdk/core/system/Exceptions.h"
#include "sdk/core/system/ObjectWatcher.h"
#include "sdk/core/system/ReflectionUtility.h"
#include "sdk/effects/Effector.h"

namespace Helvanta::Effects {

using Internal::EffectBehaviour;
using Internal::EffectState;

DESCRIBE(Effect) {
    type.Base<Component>()
        .Field("container", &Effect::container)
        .Field("data", &Effect::data)
        .Field("controlMode", &Effect::controlMode)
        .Field("target", &Effect::target)
        .Field("durationTime", &Effect::durationTime)
        .Field("reverseDurationTimeEqual", &Effect::reverseDurationTimeEqual)
        .Field("reverseDurationTime", &Effect::reverseDurationTime)
        .Field("overrideDataTime", &Effect::overrideDataTime)
        .Field("playAutomatically", &Effect::playAutomatically)
        .Field("effectTag", &Effect::effectTag);
}

Effect::~Effect() { EndLife(); }

// A container takes precedence over the effect's own data, so a change made through this reference
// reaches the other effects that share the container.
EffectData& Effect::Data() { return container ? container->data : data; }
SceneObject& Effect::ExecutingObject() const { return target ? *target : Node(); }

float Effect::DurationTime() { return overrideDataTime ? durationTime : Data().durationTime; }
// Without overrideDataTime this writes to the record, and so to a shared container if there is
// one.
void Effect::SetDurationTime(float seconds) { (overrideDataTime ? durationTime : Data().durationTime) = seconds; }
// The flag and the times come from the same place, the effect or its record. With the override on,
// equal durations, a durationTime of 2 and a reverseDurationTime of 5, the result is 2.
float Effect::ReverseDurationTime() {
    if (overrideDataTime) return reverseDurationTimeEqual ? durationTime : reverseDurationTime;
    return Data().reverseDurationTimeEqual ? Data().durationTime : Data().reverseDurationTime;
}
float Effect::DeltaTime() { return Data().ignoreTimeScale ? Time::UnscaledDeltaTime() : Time::DeltaTime(); }
float Effect::Mapped(float progress) const { return _state == EffectState::Forward ? progress : 1 - progress; }

// Gives the first effect whose tag matches exactly, or an empty reference when none does.
Ref<Effect> Effect::GetEffectWithTag(const SceneObject& object, std::string_view tag) {
    for (const Ref<Effect>& effect : object.GetComponents<Effect>()) {
        if (effect->effectTag == tag) return effect;
    }
    return {};
}

void Effect::OnEnable() {
    // Only the first enabling initialises and autoplays. Later ones are left to the watcher, which
    // resumes a run that disabling had interrupted.
    if (!std::exchange(_firstActivation, false)) return;
    Initialize();
    if (playAutomatically && controlMode == ControlMode::Independent) Play();
}

void Effect::OnDestroy() {
    // The coroutine works on this object's members, so it must not run on after them.
    if (_routineRunning) _routine.Stop();
}

// True means the command was refused, and the caller has to return without touching any state.
bool Effect::RefusedInTransition() const {
    if (controlMode == ControlMode::Independent) return false;
    Log::Warning("Can't execute Effect command for independent effects, because it's a transition effect instance");
    return true;
}

// Set-up

void Effect::Initialize() {
    // The flag is set before the work, so a nested call during set-up returns at once and does not
    // build everything twice.
    if (std::exchange(_isInitialized, true)) return;
    if (controlMode == ControlMode::Independent) {
        // The watcher sits on the object the effect acts on, which may be the target and not the
        // effect's own object.
        const Ref<ObjectWatcher> watcher = ExecutingObject().GetOrAddComponent<ObjectWatcher>();
        _watcher += watcher->WasDisabled.Subscribe([this] {
            // A run that the user had already paused is left unmarked, so enabling the object
            // again does not resume it.
            if (!_isPlaying) return;
            _paused = true;
            _isPlaying = false;
            _wasPaused = true;
        });
        _watcher += watcher->WasEnabled.Subscribe([this] {
            if (!_wasPaused || _isPlaying) return;
            _wasPaused = false;
            RunRoutine();
        });
        _watcher += watcher->Destroyed.Subscribe([this] {
            if (_routineRunning) _routine.Stop();
        });
    }
    CreateEffectors();
    // The first segment still has a Progress of 0, so the effectors receive the start of the
    // effect before any Play.
    if (controlMode == ControlMode::Independent && !_behaviours.empty())
        ProcessEffectorsForBehaviour(_behaviours.front());
}

void Effect::CreateEffectors() {
    if (std::exchange(_effectorsCreated, true)) return;
    for (const Internal::EffectorData& record : Data().effectorData) {
        // Content holds the records as the base type. The concrete class is made by name and then
        // filled from the record, because only it knows which effector to add.
        const std::shared_ptr<Internal::EffectorData> instance =
            Utility::ReflectionUtility::CreateInstance<Internal::EffectorData>(record.instanceTypeClass);
        if (instance) instance->InitializeWithData(record);
        // A type equal to Effector itself means that the concrete class did not name one. The
        // record is skipped and the rest are still made.
        if (!instance || &instance->InstanceType() == &Effector::StaticType()) {
            Log::Warning("Can't instantiate effector for data. The effector type is not supported.");
            continue;
        }
        const Ref<Effector> effector = ExecutingObject().AddComponent(instance->InstanceType()).As<Effector>();
        effector->AssignData(instance);
        _effectors.push_back(effector);
    }
    if (controlMode != ControlMode::Independent) {
        // A transition effect ignores the record's timeline: one Play segment over the whole range
        // makes its progress equal to the time passed in.
        _behaviours = {EffectBehaviour({.behaviour = BehaviourType::Play, .lifetimeStart = 0, .lifetimeEnd = 1})};
    } else {
        for (const BehaviourData& segment : Data().behaviour) _behaviours.emplace_back(segment);
    }
}

// Applying progress

void Effect::ProcessEffectorsForBehaviour(const EffectBehaviour& behaviour) {
    if (behaviour.Data.behaviour == BehaviourType::Wait || behaviour.Data.behaviour == BehaviourType::Loop) return;
    const bool transition = controlMode != ControlMode::Independent;
    for (const Ref<Effector>& effector : _effectors) {
        if (!effector) continue;
        try {
            effector->Process(Data().mainEffectCurve, behaviour, transition);
        } catch (const std::exception& error) {
            Exceptions::Throw(std::runtime_error(error.what()));
            // The first failure ends this pass, so the effectors after it are not processed in
            // this call.
            return;
        }
    }
}

void Effect::SetProgress(float t) {
    Initialize();
    const float x = std::clamp(t, 0.0f, 1.0f);
    bool processed = false;
    const auto step = [&](EffectBehaviour& behaviour) {
        // Every segment is resolved, but only the first changed one reaches the effectors. With
        // segments 0 to 0.5 and 0.5 to 1, a step from 0.4 to 0.6 moves the first from 0.8 to 1 and
        // applies it; the second, now at 0.2, is applied from the next change on.
        behaviour.Resolve(x);
        // A NaN difference counts as no change.
        if (!processed && std::abs(behaviour.lastProgress - behaviour.Progress) > 0) {
            ProcessEffectorsForBehaviour(behaviour);
            processed = true;
        }
        if (_triggerLoop && behaviour.Data.behaviour == BehaviourType::Loop) LoopStep(behaviour);
    };
    if (_state == EffectState::Reverse) {
        // Backwards in time the later segment changes first, so the list is walked from its end.
        for (auto behaviour = _behaviours.rbegin(); behaviour != _behaviours.rend(); ++behaviour) step(*behaviour);
    } else {
        for (EffectBehaviour& behaviour : _behaviours) step(behaviour);
    }
}

// Works by setting _progress back to 0, which ProcessEffect sees at its next step and takes as
// another pass.
void Effect::LoopStep(EffectBehaviour& behaviour) {
    if (controlMode != ControlMode::Independent || _progress < 1) return;
    if (behaviour.Data.loopCount == 0) {
        _progress = 0;
        return;
    }
    // With a loopCount of 3, the first two ends count 1 and 2 and start again; the third reaches 3
    // and leaves _progress at its end.
    if (++behaviour.LoopCount >= behaviour.Data.loopCount) {
        // ProcessEffect calls SetProgress once more on finishing, which counts this up to 0. The
        // reset of _progress in that call does no harm, as ResetRunState follows.
        behaviour.LoopCount = -1;
        return;
    }
    _progress = 0;
}

// Runs

void Effect::Play() {
    if (!RefusedInTransition()) BeginRun(EffectState::Forward);
}

void Effect::PlayReverse() {
    if (!RefusedInTransition()) BeginRun(EffectState::Reverse);
}

void Effect::BeginRun(EffectState direction) {
    Initialize();
    if (_state == direction) {
        // A repeated command in the same direction does not start over: it allows looping again
        // and resumes a paused run.
        _triggerLoop = true;
        if (_paused) RunRoutine();
        return;
    }
    if (_state == EffectState::Davo) {
        _progress = 0;
        // A new run counts its loops afresh.
        for (EffectBehaviour& behaviour : _behaviours) behaviour.LoopCount = 0;
    } else {
        // Turning round keeps the visible position: a forward run at 0.3 becomes a reverse run at
        // 0.7, which Mapped turns back into 0.3.
        _progress = 1 - _progress;
    }
    _state = direction;
    _triggerLoop = true;
    RunRoutine();
}

void Effect::RunRoutine() {
    const Ref<IUpdateHostService> host = Core::UpdateHost();
    if (!host) return;
    _paused = false;
    _isPlaying = true;
    // A paused coroutine is still alive and waiting, so clearing _paused is enough. A second one
    // would advance the progress twice a frame.
    if (_routineRunning) return;
    _routineRunning = true;
    _routine = host->StartCoroutine(ProcessEffect());
}

Task<> Effect::ProcessEffect() {
    CreateEffectors();
    SetProgress(Mapped(_progress));
    while (true) {
        while (_paused) co_await NextFrame();
        if (_progress < 1) {
            // The duration is read on each frame, so a change takes effect during the run. A frame
            // of 0.5 seconds with a duration of 2 adds 0.25.
            _progress += DeltaTime() / (_state == EffectState::Reverse ? ReverseDurationTime() : DurationTime());
            SetProgress(Mapped(_progress));
            co_await NextFrame();
            continue;
        }
        SetProgress(_state == EffectState::Forward ? 1 : 0);
        // The direction is saved because ResetRunState clears it. The event comes after the reset,
        // so its handlers find the effect idle.
        const EffectState finished = _state;
        ResetRunState();
        finished == EffectState::Forward ? PlayFinished() : PlayReverseFinished();
        co_return;
    }
}

// Clears the run but not what the effectors have applied, so the object keeps its last look. Loop
// counts stay too, until BeginRun clears them.
void Effect::ResetRunState() {
    _progress = 0;
    _routineRunning = false;
    for (EffectBehaviour& behaviour : _behaviours) behaviour.Reset();
    _state = EffectState::Davo;
    _isPlaying = _wasPaused = _paused = false;
    _triggerLoop = true;
}

// Ends the run without raising either finished event.
void Effect::Stop() {
    if (RefusedInTransition()) return;
    if (_routineRunning) Core::UpdateHost() ? Core::UpdateHost()->StopCoroutine(_routine) : _routine.Stop();
    ResetRunState();
}

void Effect::Pause() {
    if (RefusedInTransition() || !_isPlaying) return;
    // The coroutine and its progress are kept. As _wasPaused is not set, only a command resumes
    // the run, not the enabling of the object.
    _paused = true;
    _isPlaying = false;
}

void Effect::StopLoop() {
    if (!RefusedInTransition()) _triggerLoop = false;
}

void Effect::Restart() {
    if (RefusedInTransition()) return;
    // An idle effect restarts forwards.
    const EffectState state = _state == EffectState::Davo ? EffectState::Forward : _state;
    // The direction had to be read before this, as Stop returns _state to Davo. BeginRun then
    // takes its idle branch and starts from 0.
    Stop();
    BeginRun(state);
}

void Effect::ResetEffect() {
    if (RefusedInTransition()) return;
    Initialize();
    // The run itself is not stopped, so a playing effect carries on from the beginning of its
    // current direction.
    _progress = 0;
    for (EffectBehaviour& behaviour : _behaviours) {
        behaviour.Resolve(0);
        const bool drives =
            behaviour.Data.behaviour != BehaviourType::Wait && behaviour.Data.behaviour != BehaviourType::Loop;
        if (drives) {
            for (const Ref<Effector>& effector : _effectors) {
                if (effector) effector->Reset();
            }
        }
        ProcessEffectorsForBehaviour(behaviour);
    }
}

void Effect::Skip() {
    if (RefusedInTransition()) return;
    Initialize();
    // A run in progress finishes at its next step and raises its event; an idle effect raises
    // none.
    _progress = 1;
    for (EffectBehaviour& behaviour : _behaviours) {
        behaviour.Resolve(1);
        // Unlike SetProgress, this applies each segment that drives effectors, in timeline order.
        ProcessEffectorsForBehaviour(behaviour);
    }
}

}  // namespace Helvanta::Effects
