/*
 * Lays a state imposed on an element over the one that the game gave its object. SetState records
 * the wish and queues the element with the registry; ForceState later applies it to the widgets
 * and the active flag, and notes in _forced what it did and what lay beneath. LastRealState reads
 * that note back, so the element's own switching is not taken for the game's. OnActivenessChanged
 * drops the note once the game has switched the object itself.
 */
#include "ui/registered/IRegisteredElement.h"

#include "engine/core/reflection/Describe.h"
#include "engine/physics/Collider.h"
#include "engine/ui/RectTransform.h"
#include "framework/systems/Systems.h"
#include "ui/registered/RegisteredElementsSystem.h"
#include "ui/registered/WorldBoundsComponent.h"

using enum RegisteredElementState;

DESCRIBE(IRegisteredElement) {
    type.Base<Component>()
        .Property(
            "_elementType", [](const IRegisteredElement& element) { return element._elementId.ElementType; },
            [](IRegisteredElement& element, RegisteredElementType kind) { element._elementId.ElementType = kind; })
        .Property(
            "idDetails", [](const IRegisteredElement& element) { return element._elementId.ElementIdDetail; },
            [](IRegisteredElement& element, std::string detail) { element.SetElementIdDetail(std::move(detail)); })
        .Field("worldBoundsComponent", &IRegisteredElement::_worldBoundsComponent)
        .Field("controlInteractiveness", &IRegisteredElement::_controlInteractiveness)
        .Field("controlActiveness", &IRegisteredElement::_controlActiveness);
}

void IRegisteredElement::Register() {
    if (const auto registry = Systems::Get<RegisteredElementsSystem>()) registry->RegisterElement(*this);
}

void IRegisteredElement::Register(std::string detail) {
    // The state it has is that of its old id.
    if (detail != _elementId.ElementIdDetail) Unregister();
    // Comes after Unregister, which needs the element still under its old id.
    SetElementIdDetail(std::move(detail));
    Register();
}

void IRegisteredElement::Unregister() {
    if (const auto registry = Systems::Find<RegisteredElementsSystem>()) registry->UnregisterElement(*this);
}

void IRegisteredElement::SetStateLockStatus(bool locked) {
    if (locked == _stateLockStatus) return;
    // Read before the flag flips. Locking holds on to the current state; unlocking goes back to
    // the real one, and since the flag is already false in SetState, _state is emptied there.
    const RegisteredElementState state = locked ? State() : LastRealState();
    _stateLockStatus = locked;
    SetState(state);
}

RegisteredElementState IRegisteredElement::State() const { return _state.value_or(LastRealState()); }

void IRegisteredElement::SetState(RegisteredElementState state) {
    // Sent before _state changes, so a listener that asks for State() still gets the one being
    // left.
    if (const RegisteredElementState left = State(); left != state) StateChanged(left);
    _state = state;
    // A locked element keeps its value even where it equals the real one. Otherwise an element
    // locked as Interactive would turn NonVisible as soon as the game switched its object off.
    if (!_stateLockStatus && state == LastRealState()) _state.reset();
    QueueForce();
}

RegisteredElementState IRegisteredElement::LastRealState() const {
    const bool active = Node().ActiveSelf();
    // An active object forced to NonVisible has the note {false, Interactive}: it is inactive, as
    // noted, so the answer is Interactive. A flag that differs from the note was set by the game,
    // and counts itself.
    if (_forced && _forced->active == active) return _forced->realState;
    return active ? Interactive : NonVisible;
}

void IRegisteredElement::ForceState() {
    const RegisteredElementState state = State();
    // Without a lock a NonVisible element is merely hidden, and its widgets are left alone; under
    // a lock it is blocked as well.
    const bool blocked = _stateLockStatus ? state != Interactive : state == NonInteractive;
    // A blocked element is blocked again each time, in case the game has switched its widgets back on.
    if (_controlInteractiveness && (std::exchange(_blocked, blocked) || blocked)) SetInteractive(!blocked);
    if (!_controlActiveness) return;
    // The real state is worked out while the old note still stands, so forcing twice in a row does
    // not mistake the first result for the game's.
    _forced = Forced{.active = state != NonVisible, .realState = LastRealState()};
    Node().SetActive(_forced->active);
}

void IRegisteredElement::SetControlsActiveness(bool controls) {
    _controlActiveness = controls;
    if (controls) return QueueForce();
    // Has to be read before the note is dropped, because the note may be all that tells what the
    // game wanted.
    const bool active = LastRealState() != NonVisible;
    _forced.reset();
    Node().SetActive(active);
}

std::vector<Vector3> IRegisteredElement::GetWorldBounds() const {
    if (_worldBoundsComponent) return _worldBoundsComponent->WorldBounds();
    if (const auto rect = GetComponent<RectTransform>()) return WorldBoundsComponent::CornersOf(*rect);
    if (const auto collider = GetComponent<Collider>()) return WorldBoundsComponent::CornersOf(collider->WorldBounds());
    // Four equal points, so that the result is never empty here.
    return std::vector<Vector3>(4, Node().Position());
}

void IRegisteredElement::OnActivenessChanged() {
    if (RegisteredElementsSystem::IsForcing() || Systems::ApplicationIsQuitting()) return;
    if (_forced && _forced->active != Node().ActiveSelf()) _forced.reset();
    // The game has just changed a locked object, so its state must be applied again.
    if (_stateLockStatus) QueueForce();
}

void IRegisteredElement::QueueForce() {
    if (const auto registry = Systems::Find<RegisteredElementsSystem>()) registry->ForceState(*this);
}
