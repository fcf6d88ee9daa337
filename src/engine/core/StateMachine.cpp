/*
 * Runs the handlers of named states, at most one active at a time. The states live in a Table
 * behind a shared pointer, and Change and Stop hold on to it while handlers run, so a handler may
 * clear or destroy the machine under them. Change checks its arguments first, then exits through
 * Stop and enters the new state.
 */
#include "engine/core/StateMachine.h"

#include <stdexcept>

struct StateMachine::Table {
    std::map<std::string, std::shared_ptr<State>, std::less<>> states;
    std::shared_ptr<State> active;
    // Tells a Change or Stop still running on this table that the machine has let go of it.
    bool discarded = false;
};

StateMachine::State& StateMachine::State::Enter(SharedFunction<void()> handler) {
    _enter = std::move(handler);
    return *this;
}

StateMachine::State& StateMachine::State::Update(SharedFunction<void(float)> handler) {
    _update = std::move(handler);
    return *this;
}

StateMachine::State& StateMachine::State::Exit(SharedFunction<void()> handler) {
    _exit = std::move(handler);
    return *this;
}

StateMachine::State& StateMachine::State::On(std::string_view event, SharedFunction<void()> handler) {
    _events[std::string(event)] = std::move(handler);
    return *this;
}

StateMachine::StateMachine() : _table(std::make_shared<Table>()) {}
StateMachine::StateMachine(const StateMachine&) : StateMachine() {}
StateMachine& StateMachine::operator=(const StateMachine&) { return *this; }
StateMachine::~StateMachine() { _table->discarded = true; }

StateMachine::State& StateMachine::AddState(std::string_view name) {
    const auto state = std::make_shared<State>();
    state->_name = name;
    _table->states[state->_name] = state;
    return *state;
}

void StateMachine::Clear() { std::exchange(_table, std::make_shared<Table>())->discarded = true; }

void StateMachine::Change(std::string_view name, const void* data, const std::type_info* dataType) {
    const auto table = _table;
    const auto found = table->states.find(name);
    if (found == table->states.end()) throw std::invalid_argument("There is no state " + std::string(name));
    // Shares ownership, so the state outlives an exit handler that replaces it under the same
    // name.
    const auto next = found->second;
    // Data for a state that has no EnterWith is ignored, and its plain enter handler runs.
    const bool withData = data && next->_dataType;
    if (withData && *dataType != *next->_dataType) {
        throw std::invalid_argument("State " + next->_name + " takes another kind of data");
    }

    Stop();
    // An exit handler may have destroyed this machine.
    if (table->discarded) return;
    // Set before entering, so that an enter handler that changes state again exits this one first.
    table->active = next;
    withData ? next->_enterWith(data) : next->_enter();
}

void StateMachine::Stop() {
    // Each state is made inactive before its exit handler runs, so a nested Stop cannot exit it
    // twice.
    const auto table = _table;
    // An exit handler may enter yet another state, which then has to be left as well.
    while (table->active && !table->discarded) std::exchange(table->active, nullptr)->_exit();
}

void StateMachine::Update(float seconds) {
    if (_table->active) _table->active->_update(seconds);
}

void StateMachine::TriggerEvent(std::string_view event) {
    if (!_table->active) return;
    const auto& events = _table->active->_events;
    if (const auto found = events.find(event); found != events.end()) found->second();
}

std::string_view StateMachine::CurrentState() const {
    return _table->active ? std::string_view(_table->active->_name) : std::string_view();
}
