#pragma once

#include <optional>
#include <vector>

#include "engine/core/rx/Event.h"
#include "engine/scene/Component.h"
#include "ui/registered/RegisteredElementId.h"

class WorldBoundsComponent;

// Something the tutorial can find, point at, disable and hide; see docs/tutorial.md. It remembers how the game itself
// left its object, and goes back to that when it is unlocked.
class IRegisteredElement : public Component {
    REFLECTED(IRegisteredElement);

    const RegisteredElementId& ElementId() const { return _elementId; }
    // For whoever registers it, before doing so.
    void SetElementIdDetail(std::string detail) { _elementId.ElementIdDetail = std::move(detail); }

    // Short for the registry's calls. Register takes effect once, however often it is called.
    void Register();
    void Register(std::string detail);
    void Unregister();

    // While locked, its state wins over whatever the game does to its object.
    bool StateLockStatus() const { return _stateLockStatus; }
    void SetStateLockStatus(bool locked);
    // A new state shows late in the frame, when the registry calls ForceState.
    RegisteredElementState State() const;
    void SetState(RegisteredElementState state);
    RegisteredElementState LastRealState() const;
    void ForceState();
    // Taking that control away leaves the object as the game had it.
    void SetControlsActiveness(bool controls);
    // Whether its state makes its buttons usable or not; the next state change applies it.
    void SetControlsInteractiveness(bool controls) { _controlInteractiveness = controls; }

    // Without a bounds component: its rectangle's four corners, its collider's two, or else its position.
    std::vector<Vector3> GetWorldBounds() const;

    // With the state that is being left.
    Event<RegisteredElementState> StateChanged;

protected:
    // Called on a change only, so that an element the tutorial never touched is the game's alone.
    virtual void SetInteractive(bool interactive) = 0;

    void OnEnable() override { OnActivenessChanged(); }
    void OnDisable() override { OnActivenessChanged(); }

private:
    // What was last done to the object, and what lay beneath.
    struct Forced {
        bool active;
        RegisteredElementState realState;
    };

    void OnActivenessChanged();
    void QueueForce();

    RegisteredElementId _elementId;
    Ref<WorldBoundsComponent> _worldBoundsComponent;
    bool _controlInteractiveness = true;
    bool _controlActiveness = true;

    bool _stateLockStatus = false;
    // None while it follows its real state.
    std::optional<RegisteredElementState> _state;
    std::optional<Forced> _forced;
    bool _blocked = false;
};
