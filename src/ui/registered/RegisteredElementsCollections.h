#pragma once

#include <vector>

#include "ui/registered/IRegisteredElement.h"

class UIWindow;
struct AssemblyElementId;

// The ways in which elements come to be registered.

struct CustomIdOverride {
    REFLECTED_RECORD(CustomIdOverride);

    Ref<IRegisteredElement> Element;
    std::string ElementIdDetail;
};

// On a window: the elements that its template holds are registered from the start of a show to the end of the hide.
class WindowRegisteredElementsCollection : public Component {
    REFLECTED(WindowRegisteredElementsCollection);

private:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override { _disposables.Clear(); }
    void RegisterElements();

    // By default the one on its own object.
    Ref<UIWindow> _window;
    std::vector<CustomIdOverride> _overrides;
    std::vector<Ref<IRegisteredElement>> _elements;
    DisposableGroup _disposables;
};

// A member of the mediator of a stage, the bar or the vault: gives the elements of its view the model's id.
class AssemblyRegisteredElementsCollection {
public:
    // The first call decides which elements those are.
    void RegisterElements(const SceneObject& context, const AssemblyElementId& elementId);
    void UnregisterElements();

private:
    std::optional<std::vector<Ref<IRegisteredElement>>> _elements;
};

// On an island: its elements stand for its lines, in order.
class IslandRegisteredElementsCollection : public Component {
    REFLECTED(IslandRegisteredElementsCollection);

    // Lists every element below it. That happens by itself if the template lists none.
    void Populate();
    void RegisterElements(const AssemblyElementId& firstElementId);
    void UnregisterElements();

private:
    std::vector<Ref<IRegisteredElement>> _registeredElements;
};

// Keeps an element, by default the one on its own object, registered while the game has it switched on.
class RegisterOnEnable : public Component {
    REFLECTED(RegisterOnEnable);

private:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    Ref<IRegisteredElement> _registeredElement;
};

// For finding out who changes an element: stops the game's time whenever its state changes.
class DebugStateChange : public Component {
    REFLECTED(DebugStateChange);

private:
    void OnEnable() override;
    void OnDisable() override { _changes.Dispose(); }

    Ref<IRegisteredElement> _registeredElement;
    Subscription _changes;
};
