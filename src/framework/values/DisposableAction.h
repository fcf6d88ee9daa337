#pragma once

#include <functional>
#include <utility>

// An action that can run any number of times, with a clean-up that runs on the first Dispose().
class DisposableAction {
public:
    DisposableAction(std::function<void()> action, std::function<void()> disposeAction)
        : _action(std::move(action)), _disposeAction(std::move(disposeAction)) {}

    void Invoke() const {
        if (_action) _action();
    }
    void Dispose() {
        if (const auto disposeAction = std::exchange(_disposeAction, nullptr)) disposeAction();
    }

private:
    std::function<void()> _action;
    std::function<void()> _disposeAction;
};
