#pragma once

#include <map>
#include <memory>

#include "engine/core/rx/Event.h"
#include "framework/events/GameEvent.h"
#include "framework/systems/GameSystem.h"
#include "world/input/IInputDevice.h"
#include "world/input/KeyFunction.h"

// Turns touches on the world into taps, drags, swipes and pinches. Touches that start on the interface never get here.
// Windows and the tutorial can pause it, and the tutorial can allow only some gestures.
class InputSystem : public UpdatedSystem {
    REFLECTED(InputSystem);

    struct PauseInputGameEvent : GameEvent {
        bool PauseStatus = false;
    };
    struct TutorialPauseInputGameEvent : GameEvent {
        bool PauseStatus = false;
    };

    void AwakeSystem() override { Initialize(); }
    void RemoveSystem() override;
    void UpdateSystem() override;

    bool IsPaused() const { return _uiPaused || _tutorialPaused; }
    InputMode CurrentInputMode() const { return _currentInputMode; }
    void SetInputMode(InputMode mode);

    // True when any of the bits is allowed.
    bool IsFunctionKeyUnlocked(KeyFunction functions) const {
        return Enum::Number(functions & _unlockedFunctions) != 0;
    }
    KeyFunction UnlockedKeyFunctions() const { return _unlockedFunctions; }
    void SetUnlockedKeyFunctions(KeyFunction mask) { _unlockedFunctions = mask; }
    void UnlockKeyFunction(KeyFunction functions) { _unlockedFunctions |= functions; }
    void LockKeyFunction(KeyFunction functions) { _unlockedFunctions &= ~functions; }

    // The object that a tap at that screen point goes to. Of the colliders on the ray it is not the nearest but the
    // one with the lowest world z, whether it listens or not.
    static Ref<SceneObject> Pick(Vector2 screenPosition);
    void RaycastInput(Vector2 screenPosition);
    void TestSelect() { Select(); }
    // After every tap on the world, hit or miss.
    Event<> Select;

    // The interface ignores the fingers from Deactivate until, after Activate, all of them are lifted.
    void DeactivateEventSystem();
    void ActivateEventSystem();
    void SwitchEventSystemForAction();

private:
    void Initialize();

    std::map<InputType, std::unique_ptr<IInputDevice>> _inputs;
    InputMode _currentInputMode = InputMode::None;
    bool _uiPaused = false;
    bool _tutorialPaused = false;
    KeyFunction _unlockedFunctions = KeyFunction::All;
    Subscription _activateEventSystem;
    DisposableGroup _disposable;
};
