/*
 * Keeps handles to the registered elements and works out their states from a lock flag, a default
 * state and a whitelist keyed by id. Registering, locking, unlocking and whitelisting call
 * SetState on elements directly, while ForceState only puts an element in a queue. The LateUpdate
 * handler that AwakeSystem sets up works that queue off, with a flag raised meanwhile. Handles can
 * turn null, so the list is filtered for that before an element is used.
 */
#include "ui/registered/RegisteredElementsSystem.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/reflection/Describe.h"
#include "framework/systems/Systems.h"

using enum RegisteredElementState;

namespace {

// Compares addresses and not ids, so two elements with the same id count as two.
bool Holds(const RegisteredElementsSystem::Elements& elements, const IRegisteredElement& element) {
    return std::ranges::any_of(elements, [&](const auto& held) { return held.Get() == &element; });
}

}  // namespace

DESCRIBE(RegisteredElementsSystem) { type.Base<GameSystem>(); }

void RegisteredElementsSystem::AwakeSystem() {
    // The handler captures this, so the subscription must not outlive the system; RemoveSystem
    // disposes it.
    _lateFrame = Engine::OnFrame(FramePhase::LateUpdate, [this] { ForceElementsState(); });
}

void RegisteredElementsSystem::RegisterElement(IRegisteredElement& element) {
    if (IsElementRegistered(element)) return;
    _registeredElements.push_back(&element);
    element.SetStateLockStatus(_defaultLockStatus);
    // Without a lock the element gets its own last state back and the whitelist is not consulted.
    if (!_defaultLockStatus) return element.SetState(element.LastRealState());
    // Under a lock with default NonVisible, an id whitelisted as Interactive becomes Interactive
    // and an id not listed becomes NonVisible.
    const auto listed = _whitelist.find(element.ElementId());
    element.SetState(listed == _whitelist.end() ? _defaultState : listed->second);
}

void RegisteredElementsSystem::UnregisterElement(IRegisteredElement& element) {
    element.SetStateLockStatus(false);
    // Handles that turned null are swept out too. The force queue is left alone, as the late pass
    // skips elements that are no longer registered.
    std::erase_if(_registeredElements, [&](const auto& held) { return !held || held.Get() == &element; });
}

bool RegisteredElementsSystem::IsElementRegistered(const IRegisteredElement& element) const {
    return Holds(_registeredElements, element);
}

// Returns a list of its own without nulls, so callers can set states even if the registered list
// changes meanwhile.
RegisteredElementsSystem::Elements RegisteredElementsSystem::Where(
    const std::function<bool(const IRegisteredElement&)>& matches) const {
    Elements found;
    for (const auto& element : _registeredElements) {
        if (element && matches(*element)) found.push_back(element);
    }
    return found;
}

Ref<IRegisteredElement> RegisteredElementsSystem::GetRegisteredElement(const RegisteredElementId& id) const {
    const auto found =
        std::ranges::find_if(_registeredElements, [&](const auto& held) { return held && held->ElementId() == id; });
    return found == _registeredElements.end() ? nullptr : *found;
}

RegisteredElementsSystem::Elements RegisteredElementsSystem::GetRegisteredElements(
    const RegisteredElementId& id) const {
    return Where([&](const IRegisteredElement& element) { return element.ElementId() == id; });
}

bool RegisteredElementsSystem::IsTypeInteractive(RegisteredElementType type) const {
    const Elements ofType =
        Where([type](const IRegisteredElement& element) { return element.ElementId().ElementType == type; });
    if (ofType.empty()) return !_defaultLockStatus;
    // One is enough: with two hidden elements and one Interactive, the type is interactive.
    return std::ranges::any_of(ofType, [](const auto& element) { return element->State() == Interactive; });
}

void RegisteredElementsSystem::LockAllRegistered(RegisteredElementState defaultState) {
    // Set before the loop, so that an element registering while others are being hidden already
    // falls under the lock.
    _defaultLockStatus = true;
    _defaultState = defaultState;
    // Walks a copy, because an element that registers or unregisters during SetState would
    // invalidate iterators into the list itself.
    for (const auto& element : Elements(_registeredElements)) {
        if (!element) continue;
        element->SetStateLockStatus(true);
        element->SetState(NonVisible);
    }
}

void RegisteredElementsSystem::UnlockAllRegistered() {
    _defaultLockStatus = false;
    _whitelist.clear();
    for (const auto& element : Elements(_registeredElements)) {
        if (!element) continue;
        element->SetStateLockStatus(false);
        element->SetState(element->LastRealState());
    }
}

void RegisteredElementsSystem::AddToWhitelist(const RegisteredElementId& id, RegisteredElementState state) {
    _whitelist[id] = state;
    if (const auto element = GetRegisteredElement(id)) element->SetState(state);
}

void RegisteredElementsSystem::AddToWhitelist(const std::vector<RegisteredElementId>& ids) {
    for (const RegisteredElementId& id : ids) AddToWhitelist(id, Interactive);
}

void RegisteredElementsSystem::AddToWhitelistAllInstances(const RegisteredElementId& id, RegisteredElementState state) {
    _whitelist[id] = state;
    for (const auto& element : GetRegisteredElements(id)) element->SetState(state);
}

void RegisteredElementsSystem::AddToWhitelistAllInstances(const std::vector<RegisteredElementId>& ids) {
    for (const RegisteredElementId& id : ids) AddToWhitelistAllInstances(id, Interactive);
}

void RegisteredElementsSystem::RemoveFromWhitelist(const RegisteredElementId& id) {
    // An id that is not listed changes nothing. Otherwise the element gets the state given to the
    // last lock, not its own last one.
    if (_whitelist.erase(id) == 0) return;
    if (const auto element = GetRegisteredElement(id)) element->SetState(_defaultState);
}

void RegisteredElementsSystem::ForceState(IRegisteredElement& element) {
    // Entries stay queued until the pass ends, so an element that queues itself again from its
    // ForceState cannot keep the pass running for ever.
    if (!Holds(_elementsToForceState, element)) _elementsToForceState.push_back(&element);
}

bool RegisteredElementsSystem::IsForcing() {
    const auto registry = Systems::Find<RegisteredElementsSystem>();
    return registry && registry->IsDuringForceStateLoop();
}

void RegisteredElementsSystem::ForceElementsState() {
    _isDuringForceStateLoop = true;
    // Showing one element may wake a view that registers more, which must not be seen for a frame.
    for (std::size_t next = 0; next < _elementsToForceState.size(); ++next) {
        // Copies the handle, since a push during ForceState may reallocate the queue and leave a
        // reference dangling.
        const Ref<IRegisteredElement> element = _elementsToForceState[next];
        if (element && IsElementRegistered(*element)) Guarded(*element, [&] { element->ForceState(); });
    }
    _elementsToForceState.clear();
    _isDuringForceStateLoop = false;
}
