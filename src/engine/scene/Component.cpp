/*
 * Turns a component's flags and its object's activity into one running state, and that into places
 * in the scene's tick lists. Reconcile makes this change and calls Awake, OnEnable and OnDisable
 * from it, while Start waits for a tick list of its own. Rest and sleep leave the running state
 * alone and only take the later ticks away.
 */
#include "engine/scene/Component.h"

#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/core/reflection/Describe.h"
#include "engine/scene/Scene.h"

DESCRIBE(Component) { type.Base<Object>().Property("enabled", &Component::Enabled, &Component::SetEnabled); }

Component::Component() = default;
Component::~Component() = default;

void Component::Written(Object& object) {
    if (const auto* component = dynamic_cast<const Component*>(&object))
        component->Repaint();
    else if (const auto* node = dynamic_cast<const SceneObject*>(&object))
        node->Repaint();
}

std::string Component::ToString() const {
    return fmt::format("{} ({})", _node ? _node->Name() : "", NameOfType(typeid(*this)));
}

void Component::SetEnabled(bool enabled) {
    if (std::exchange(_enabled, enabled) != enabled && _node) Reconcile();
}

void Component::SetResting(bool resting) {
    if (std::exchange(_resting, resting) == resting) return;
    if (_running && _started) {
        if (resting) {
            for (const Tick tick : {UpdateTick, LateUpdateTick, EndOfFrameTick}) Unsubscribe(tick);
        } else {
            // Cleared before listing, because Subscribe passes over a sleeper.
            _sleeping = false;
            SubscribeAnew({UpdateTick, LateUpdateTick, EndOfFrameTick});
        }
    }
    Guarded(*this, [this] { OnRestingChanged(); });
}

void Component::Sleep() {
    // The flag stays set even before Start has run: RunStart then calls Start but lists no later
    // ticks.
    if (std::exchange(_sleeping, true) || !_running || !_started || _resting) return;
    for (const Tick tick : {UpdateTick, LateUpdateTick, EndOfFrameTick}) Unsubscribe(tick);
}

void Component::Wake() {
    if (!std::exchange(_sleeping, false)) return;
    if (_running && _started && !_resting) {
        // Keeps the old _tickOrder, where SubscribeAnew would take a new number and lose its
        // place.
        for (const Tick tick : {UpdateTick, LateUpdateTick, EndOfFrameTick}) Subscribe(tick, true);
    }
    Guarded(*this, [this] { OnWoken(); });
}

void Component::DestroyComponent() { Engine::Get<Scene>()._doomedComponents.emplace_back(this); }

void Component::DestroyComponentImmediate() {
    if (std::exchange(_dying, true)) return;
    // With _dying set this can only stop it, so OnDisable comes before OnDestroy.
    Reconcile();
    RunDestroy();
    EndLife();
    auto& siblings = _node->_components;
    const auto self = std::ranges::find(siblings, this, &std::unique_ptr<Component>::get);
    // Ownership moves to the graveyard because this very object is still running the call; erasing
    // alone would delete it here.
    Engine::Get<Scene>()._graveyard.push_back(std::move(*self));
    siblings.erase(self);
}

void Component::Update() { NeverTick(UpdateTick); }
void Component::LateUpdate() { NeverTick(LateUpdateTick); }
void Component::OnEndOfFrame() { NeverTick(EndOfFrameTick); }

void Component::Reconcile() {
    if (!_awake && !_dying && _node->_activeInHierarchy) {
        // Set before the call, so that a Reconcile from within Awake cannot run it twice.
        // shouldRun is read afterwards: an Awake that disables the component gets no OnEnable.
        _awake = true;
        Guarded(*this, [this] { Awake(); });
    }
    const bool shouldRun = _awake && _enabled && !_dying && _node->_activeInHierarchy;
    if (std::exchange(_running, shouldRun) == shouldRun) return;
    if (_node->_wakes) _node->WakeSleepers();
    if (shouldRun) {
        _sleeping = false;
        _started ? SubscribeAnew({UpdateTick, LateUpdateTick, EndOfFrameTick}) : SubscribeAnew({StartTick});
    } else {
        for (const Tick tick : {StartTick, UpdateTick, LateUpdateTick, EndOfFrameTick}) Unsubscribe(tick);
    }
    Guarded(*this, [&] { shouldRun ? OnEnable() : OnDisable(); });
}

void Component::RunStart() {
    _started = true;
    Unsubscribe(StartTick);
    // Listed before Start runs, so that a Start which disables the component takes it off again.
    SubscribeAnew({UpdateTick, LateUpdateTick, EndOfFrameTick});
    Start();
}

void Component::RunDestroy() {
    if (_awake && !std::exchange(_destroyed, true)) Guarded(*this, [this] { OnDestroy(); });
}

void Component::SubscribeAnew(std::initializer_list<Tick> ticks) {
    _tickOrder = Engine::Get<Scene>().NextTickOrder();
    for (const Tick tick : ticks) Subscribe(tick);
}

void Component::Subscribe(Tick tick, bool returning) {
    // One that rests or sleeps has yet to start, if it never did; only its later ticks wait.
    if ((!_resting && !_sleeping) || tick == StartTick) Engine::Get<Scene>()._ticks[tick].Add(*this, returning);
}
void Component::Unsubscribe(Tick tick) { Engine::Get<Scene>()._ticks[tick].Remove(*this); }

void Component::NeverTick(Tick tick) {
    Unsubscribe(tick);
    _listed[tick] = NeverListed;
}
