#pragma once

#include <memory>
#include <vector>

#include "engine/core/async/Task.h"
#include "engine/scene/Component.h"
#include "sdk/effects/EffectData.h"
#include "sdk/effects/Effector.h"

namespace Helvanta::Effects {

// Plays a data-driven effect on its object: the record's effectors, through its timeline and easing. An independent
// effect plays, reverses, pauses and loops by itself, a frame at a time; a transition effect is driven by the effect
// group of the window it lies in, when that is shown or hidden.
class Effect : public Component {
    REFLECTED(Effect);

    ~Effect() override;

    // Independent effects only.
    void Play();
    void PlayReverse();
    void Restart();
    void Stop();
    void Pause();
    // The pass that runs is the last.
    void StopLoop();
    void CancelLoop() { StopLoop(); }
    void ResetEffect();
    void Skip();

    // Any mode: applies normalised time t.
    void SetProgress(float t);
    void Initialize();
    template <class T>
    Ref<T> GetEffector() {
        Initialize();
        for (const Ref<Effector>& effector : _effectors) {
            const Effector* found = effector.Get();
            if (found && typeid(*found) == typeid(T)) return effector.template As<T>();
        }
        return {};
    }
    static Ref<Effect> GetEffectWithTag(const SceneObject& object, std::string_view tag);

    Event<> PlayFinished;
    Event<> PlayReverseFinished;

    bool IsPlaying() const { return _isPlaying; }
    Internal::EffectState State() const { return _state; }
    float Progress() const { return _progress; }
    ControlMode Mode() const { return controlMode; }
    EffectData& Data();
    float DurationTime();
    void SetDurationTime(float seconds);
    float ReverseDurationTime();
    SceneObject& ExecutingObject() const;

    std::shared_ptr<EffectDataContainer> container;
    EffectData data;
    ControlMode controlMode = ControlMode::Independent;
    Ref<SceneObject> target;
    float durationTime = 1;
    bool reverseDurationTimeEqual = true;
    float reverseDurationTime = 1;
    bool overrideDataTime = true;
    bool playAutomatically = false;
    std::string effectTag;

protected:
    void OnEnable() override;
    void OnDestroy() override;

private:
    bool RefusedInTransition() const;
    void BeginRun(Internal::EffectState direction);
    void RunRoutine();
    Task<> ProcessEffect();
    void ResetRunState();
    void CreateEffectors();
    void ProcessEffectorsForBehaviour(const Internal::EffectBehaviour& behaviour);
    void LoopStep(Internal::EffectBehaviour& behaviour);
    float DeltaTime();
    float Mapped(float progress) const;

    bool _isPlaying = false;
    Internal::EffectState _state = Internal::EffectState::Davo;
    float _progress = 0;
    bool _effectorsCreated = false;
    std::vector<Ref<Effector>> _effectors;
    std::vector<Internal::EffectBehaviour> _behaviours;
    Task<> _routine;
    bool _routineRunning = false;
    bool _paused = false;
    bool _wasPaused = false;
    bool _triggerLoop = true;
    bool _isInitialized = false;
    bool _firstActivation = true;
    DisposableGroup _watcher;
};

}  // namespace Helvanta::Effects
