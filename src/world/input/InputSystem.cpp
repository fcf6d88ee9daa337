/*
 * Owns the input devices, updates them once per system update unless input is paused, and passes
 * mode changes on to them. Taps come back through RaycastInput, which picks one object under the
 * finger, tells its dispatcher and then raises Select. It also silences the interface during
 * gestures and wakes it once the fingers are gone.
 */
#include "world/input/InputSystem.h"

#include "engine/core/Engine.h"
#include "engine/core/reflection/Describe.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/ui/pointer/EventSystem.h"
#include "framework/events/EventsManager.h"
#include "framework/systems/Systems.h"
#include "world/input/CameraSystem.h"
#include "world/input/RaycastDispatcher.h"
#include "world/input/TouchInput.h"

namespace {

// As a layer mask this has bits 0 to 30 set and bit 31 clear.
constexpr int AllLayersButTheLast = std::numeric_limits<int>::max();

}  // namespace

DESCRIBE(InputSystem) { type.Base<UpdatedSystem>(); }

// The devices must exist and be set up before SetInputMode, which hands the mode to those already
// in the map.
void InputSystem::Initialize() {
    _inputs[InputType::Touch] = std::make_unique<TouchInput>(*this);
    for (const auto& [type, device] : _inputs) device->SetupInput();
    SetInputMode(InputMode::SimulationMode);

    // The two pauses have a flag each, so that the end of one does not lift the other.
    _disposable += EventsManager::AddListener<PauseInputGameEvent>(
        [this](const PauseInputGameEvent& event) { _uiPaused = event.PauseStatus; });
    _disposable += EventsManager::AddListener<TutorialPauseInputGameEvent>(
        [this](const TutorialPauseInputGameEvent& event) { _tutorialPaused = event.PauseStatus; });
}

void InputSystem::RemoveSystem() {
    _disposable.Dispose();
    // The interface outlives this system, and must not stay deaf if that goes in the middle of a pinch.
    if (std::exchange(_activateEventSystem, {})) Engine::Get<EventSystem>().SetEnabled(true);
}

void InputSystem::UpdateSystem() {
    // Devices are not told of a pause; they keep their state and must cope with a release they did
    // not see.
    if (IsPaused()) return;
    for (const auto& [type, device] : _inputs) device->UpdateInput();
}

void InputSystem::SetInputMode(InputMode mode) {
    _currentInputMode = mode;
    for (const auto& [type, device] : _inputs) device->SetInputMode(mode);
}

Ref<SceneObject> InputSystem::Pick(Vector2 screenPosition) {
    const Ray ray = Systems::Get<CameraSystem>()->MainCam().ScreenPointToRay(screenPosition);
    Ref<SceneObject> winner;
    for (const RaycastHit& hit :
         Physics::RaycastAll(ray, std::numeric_limits<float>::infinity(), AllLayersButTheLast)) {
        SceneObject& object = hit.collider->Node();
        // The comparison is strict, so of hits at z 5, 3 and 3 the second wins, and on a tie the
        // earlier hit stays.
        if (!winner || object.Position().z < winner->Position().z) winner = &object;
    }
    return winner;
}

void InputSystem::RaycastInput(Vector2 screenPosition) {
    // If the winner has no dispatcher the tap reaches nobody; objects behind it are not tried.
    if (const Ref<SceneObject> winner = Pick(screenPosition))
        if (const auto dispatcher = winner->GetComponent<RaycastDispatcher>()) dispatcher->DispatchRayCast();
    Select();
}

void InputSystem::DeactivateEventSystem() {
    Engine::Get<EventSystem>().SetEnabled(false);
    // Disabling alone would leave the selected object selected.
    Engine::Get<EventSystem>().SetSelectedObject(nullptr);
}

void InputSystem::ActivateEventSystem() {
    // An earlier wait is dropped first, so that at most one is pending.
    _activateEventSystem.Dispose();
    if (Engine::Get<EventSystem>().Enabled()) return;
    // The wait ends at the first update with no finger on the screen. Enabling at once would let
    // the interface react to fingers still down from the gesture.
    _activateEventSystem = Observables::EveryUpdate().First([] { return Input::TouchCount() == 0; }).Subscribe([] {
        Engine::Get<EventSystem>().SetEnabled(true);
    });
}

void InputSystem::SwitchEventSystemForAction() {
    DeactivateEventSystem();
    ActivateEventSystem();
}
