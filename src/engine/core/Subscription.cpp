/*
 * Runs an undo callback at most once and passes the right to run it from owner to owner.
 * Disposing, destroying or overwriting a Subscription runs its callback, while a moved-from or
 * detached one is empty. A DisposableGroup ends its subscriptions in the order they were added.
 */
#include "engine/core/Subscription.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"

Subscription::Subscription(std::function<void()> undo) : _undo(std::move(undo)) {}
Subscription::Subscription(Subscription&& other) noexcept : _undo(std::exchange(other._undo, nullptr)) {}
Subscription::~Subscription() { Dispose(); }

Subscription& Subscription::operator=(Subscription&& other) noexcept {
    // The old callback ends up in `previous` and runs when that leaves scope, after the new one is
    // in place. Moving a subscription onto itself keeps its callback.
    Subscription previous(std::exchange(_undo, std::exchange(other._undo, nullptr)));
    return *this;
}

void Subscription::Dispose() {
    // Emptied before the call, so an undo that disposes this again finds nothing to run.
    if (auto undo = std::exchange(_undo, nullptr)) Guarded("Subscription", undo);
}

void Subscription::AddTo(DisposableGroup& group) && { group.Add(std::move(*this)); }
void Subscription::AddTo(const Object& owner) && { owner.Keep(std::move(*this)); }
void Subscription::AddTo(const Object* owner) && { owner ? owner->Keep(std::move(*this)) : Dispose(); }
void Subscription::Detach() && { _undo = nullptr; }

DisposableGroup::DisposableGroup() = default;
DisposableGroup::DisposableGroup(const DisposableGroup&) {}
DisposableGroup& DisposableGroup::operator=(const DisposableGroup&) { return *this; }
DisposableGroup::~DisposableGroup() { Dispose(); }

void DisposableGroup::Add(Subscription subscription) {
    // In a disposed group the parameter keeps the subscription, and its destructor undoes it.
    if (!_disposed && subscription) _subscriptions.push_back(std::move(subscription));
}

void DisposableGroup::Clear() {
    // Ending one may add to this group or destroy it, so the list is taken out first.
    for (Subscription& subscription : std::exchange(_subscriptions, {})) subscription.Dispose();
}

void DisposableGroup::Dispose() {
    // Set first, so that whatever an undo adds meanwhile is ended, not stored.
    _disposed = true;
    Clear();
}
