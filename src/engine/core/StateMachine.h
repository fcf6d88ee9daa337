#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>

#include "engine/core/SharedFunction.h"

// Named states, at most one of them active. A change always exits the active state and enters the named one, also
// when they are the same, and takes effect at once, also from inside a handler.
//
//     machine.AddState("Moving").Enter([this] { PlanRoute(); }).Update([this](float seconds) { Move(seconds); });
class StateMachine {
public:
    class State {
    public:
        State& Enter(SharedFunction<void()> handler);
        // Runs instead of Enter when the change carries data, which must then be exactly a Data.
        template <class Data, class F>
        State& EnterWith(F handler) {
            _dataType = &typeid(Data);
            _enterWith = [handler = std::move(handler)](const void* data) { handler(*static_cast<const Data*>(data)); };
            return *this;
        }
        State& Update(SharedFunction<void(float)> handler);
        State& Exit(SharedFunction<void()> handler);
        State& On(std::string_view event, SharedFunction<void()> handler);

    private:
        friend class StateMachine;

        std::string _name;
        SharedFunction<void()> _enter;
        SharedFunction<void(const void*)> _enterWith;
        const std::type_info* _dataType = nullptr;
        SharedFunction<void(float)> _update;
        SharedFunction<void()> _exit;
        std::map<std::string, SharedFunction<void()>, std::less<>> _events;
    };

    StateMachine();
    // Handlers are bound to one owner, so a copy starts empty. Destruction does not exit the active state.
    StateMachine(const StateMachine&);
    StateMachine& operator=(const StateMachine&);
    ~StateMachine();

    // Replaces a state of that name.
    State& AddState(std::string_view name);
    // Forgets all states, without exiting the active one.
    void Clear();

    // These throw, and change nothing, for an unknown name or the wrong kind of data.
    void ChangeState(std::string_view name) { Change(name, nullptr, nullptr); }
    template <class Data>
    void ChangeState(std::string_view name, Data data) {
        Change(name, &data, &typeid(Data));
    }
    // Exits the active state and leaves none active.
    void Stop();

    // These reach the active state only, and do nothing if it has no such handler.
    void Update(float seconds);
    void TriggerEvent(std::string_view event);

    // Empty while no state is active.
    std::string_view CurrentState() const;
    bool IsIn(std::string_view name) const { return CurrentState() == name; }

private:
    struct Table;

    void Change(std::string_view name, const void* data, const std::type_info* dataType);

    std::shared_ptr<Table> _table;
};
