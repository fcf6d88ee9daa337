/*
 * Decides when elements enter and leave the registry, and under which detail. A window's show and
 * hide, calls from outside, or an object's own enabling set this off, and each way ends in the
 * element's Register or Unregister. The collections keep the list of elements they found instead
 * of searching at each registration, so an element added below them later is not picked up by
 * itself.
 */
#include "ui/registered/RegisteredElementsCollections.h"

#include "economy/elements/AssemblyElementId.h"
#include "engine/core/Time.h"
#include "engine/core/reflection/Describe.h"
#include "framework/log/BridgeLog.h"
#include "framework/systems/Systems.h"
#include "ui/registered/RegisteredElementsSystem.h"
#include "ui/window/UIWindow.h"

namespace {

void UnregisterAll(const std::vector<Ref<IRegisteredElement>>& elements) {
    for (const auto& element : elements) {
        if (element) element->Unregister();
    }
}

}  // namespace

DESCRIBE(CustomIdOverride) {
    type.Field("Element", &CustomIdOverride::Element).Field("ElementIdDetail", &CustomIdOverride::ElementIdDetail);
}

DESCRIBE(WindowRegisteredElementsCollection) {
    type.Base<Component>()
        .Field("window", &WindowRegisteredElementsCollection::_window)
        .Field("_overrides", &WindowRegisteredElementsCollection::_overrides);
}

void WindowRegisteredElementsCollection::Awake() {
    if (!_window) _window = GetComponent<UIWindow>();
    _elements = GetComponentsInChildren<IRegisteredElement>(true);
}

void WindowRegisteredElementsCollection::OnEnable() {
    // Relies on Awake having settled _window. OnDisable clears both subscriptions, so enabling
    // again does not double them.
    _disposables += _window->ShowStartedAction.Subscribe([this] { RegisterElements(); });
    _disposables += _window->HideFinishedAction.Subscribe([this] { UnregisterAll(_elements); });
}

void WindowRegisteredElementsCollection::RegisterElements() {
    for (const auto& element : _elements) {
        if (!element) continue;
        // The first override for this very element wins; an element without one registers under
        // the detail it already has.
        const auto custom = std::ranges::find(_overrides, element, &CustomIdOverride::Element);
        custom == _overrides.end() ? element->Register() : element->Register(custom->ElementIdDetail);
    }
}

void AssemblyRegisteredElementsCollection::RegisterElements(const SceneObject& context,
                                                            const AssemblyElementId& elementId) {
    // Later calls ignore their context and only pass on a new id.
    if (!_elements) _elements = context.GetComponentsInChildren<IRegisteredElement>(true);
    for (const auto& element : *_elements) {
        // All elements of the view get the same detail, so only their kinds tell them apart. If
        // the id has changed, Register takes the element out under the old one first.
        if (element) element->Register(elementId.ToString());
    }
}

void AssemblyRegisteredElementsCollection::UnregisterElements() {
    if (_elements) UnregisterAll(*_elements);
}

DESCRIBE(IslandRegisteredElementsCollection) {
    type.Base<Component>().Field("registeredElements", &IslandRegisteredElementsCollection::_registeredElements);
}

void IslandRegisteredElementsCollection::Populate() {
    _registeredElements = GetComponentsInChildren<IRegisteredElement>(true);
}

void IslandRegisteredElementsCollection::RegisterElements(const AssemblyElementId& firstElementId) {
    if (_registeredElements.empty()) Populate();
    int line = firstElementId.lineIndex;
    for (const auto& element : _registeredElements)
        element->Register(
            AssemblyElementId::OfLine(firstElementId.company, firstElementId.factoryIndex, line++).ToString());
}

void IslandRegisteredElementsCollection::UnregisterElements() { UnregisterAll(_registeredElements); }

DESCRIBE(RegisterOnEnable) { type.Base<Component>().Field("registeredElement", &RegisterOnEnable::_registeredElement); }

void RegisterOnEnable::Awake() {
    if (!_registeredElement) _registeredElement = GetComponent<IRegisteredElement>();
}

void RegisterOnEnable::OnEnable() {
    // Forcing a state switches objects on and off too, and that must not count as the game doing
    // so.
    if (!RegisteredElementsSystem::IsForcing()) _registeredElement->Register();
}

void RegisterOnEnable::OnDisable() {
    // An element that the tutorial hides has to stay registered, or hiding it would take it out of
    // the registry.
    if (_registeredElement && !RegisteredElementsSystem::IsForcing() && !Systems::ApplicationIsQuitting())
        _registeredElement->Unregister();
}

DESCRIBE(DebugStateChange) { type.Base<Component>().Field("registeredElement", &DebugStateChange::_registeredElement); }

void DebugStateChange::OnEnable() {
    // The event comes before the new state is stored, so the message can only name the state being
    // left.
    _changes = _registeredElement->StateChanged.Subscribe([this](RegisteredElementState left) {
        BridgeLog::LogWarning(
            fmt::format("{} is no longer {}", _registeredElement->ElementId().ElementIdFullName(), Enum::Name(left)),
            LogMessageType::TUTORIAL);
        // Nothing here starts time again; disabling this component only ends the subscription.
        Time::SetTimeScale(0);
    });
}
