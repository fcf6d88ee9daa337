/*
 * Gives each object a life that others can watch after the object itself is gone. The shared state
 * is made on the first GetLife and counted by the Life handles that point to it; the last one
 * deletes it. EndLife, called at the latest by the destructor, marks the state dead, then releases
 * what was kept and runs the callbacks.
 */
#include "engine/core/Object.h"

#include <atomic>
#include <map>

#include "engine/core/Log.h"
#include "engine/core/reflection/Describe.h"

struct Life::FullState : State {
    const Object* object = nullptr;
    DisposableGroup kept;
    std::map<std::uint64_t, std::function<void()>> callbacks;
    std::uint64_t nextCallback = 0;
};

Life::Life(const Life& other) noexcept : _state(other._state) {
    if (_state) ++_state->watchers;
}

Life::Life(Life&& other) noexcept : _state(std::exchange(other._state, nullptr)) {}

Life& Life::operator=(Life other) noexcept {
    // The parameter leaves with the old state and releases it, which also makes self-assignment
    // harmless.
    std::swap(_state, other._state);
    return *this;
}

Life::~Life() {
    if (_state && --_state->watchers == 0) delete &Full();
}

const Object* Life::Target() const { return IsAlive() ? Full().object : nullptr; }

Life::FullState& Life::Full() const { return *static_cast<FullState*>(_state); }

DESCRIBE(Object) {}

Object::Object() = default;
// A copy takes over no subscriptions, callbacks or watchers from its source.
Object::Object(const Object&) : enable_shared_from_this() {}
Object& Object::operator=(const Object&) { return *this; }
Object::~Object() { EndLife(); }

const ClassType& Object::GetType() const { return StaticType(); }
const std::string& Object::TypeName() const { return GetType().Name(); }
std::string Object::ToString() const { return TypeName(); }

const Life& Object::GetLife() const {
    static std::atomic<std::uint64_t> lastId;
    if (!_life._state) {
        _life._state = new Life::FullState;
        _life.Full().object = this;
        _life._state->id = ++lastId;
        // A life first asked for after the end is dead from the start.
        _life._state->alive = !_ended;
    }
    return _life;
}

void Object::Keep(Subscription subscription) const {
    if (!_ended) GetLife().Full().kept.Add(std::move(subscription));
}

Subscription Object::OnEndOfLife(std::function<void()> callback) const {
    if (_ended) {
        callback();
        return {};
    }
    Life::FullState& state = GetLife().Full();
    const std::uint64_t key = state.nextCallback++;
    state.callbacks.emplace(key, std::move(callback));
    // The captured Life keeps the state in existence, so the subscription may outlast the object.
    return Subscription([life = _life, key] { auto removed = life.Full().callbacks.extract(key); });
}

void Object::EndLife() {
    if (std::exchange(_ended, true) || !_life._state) return;
    // This handle holds the state until the last callback has returned.
    const Life life = _life;
    Life::FullState& state = life.Full();
    // Cleared first, so that callbacks already find Target null.
    state.alive = false;
    state.kept.Dispose();
    while (!state.callbacks.empty()) Guarded("End of life", state.callbacks.extract(state.callbacks.begin()).mapped());
}

void DeadReference::Throw(const char* what, bool wasSet) {
    const std::string_view signature = what;
    // Takes the type name from a function signature: "[with T = Enemy]" gives "Enemy", without the
    // closing bracket.
    const std::size_t name = signature.rfind("T = ") + 4;
    throw DeadReference(fmt::format("Used {} reference to {}", wasSet ? "a dead" : "an empty",
                                    signature.substr(name, signature.size() - name - 1)));
}
