#pragma once

#include <functional>
#include <utility>
#include <vector>

class DisposableGroup;
class Object;

// Something that must be undone: a listener, a timer, a lock. It is undone once, by Dispose() or by going out of scope.
class [[nodiscard]] Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::function<void()> undo);
    Subscription(Subscription&& other) noexcept;
    Subscription& operator=(Subscription&& other) noexcept;
    ~Subscription();

    explicit operator bool() const { return static_cast<bool>(_undo); }
    void Dispose();

    // Hands the subscription over, to end with the group or with the object's life.
    void AddTo(DisposableGroup& group) &&;
    void AddTo(const Object& owner) &&;
    void AddTo(const Object* owner) &&;
    // Gives up the right to undo: the listener stays for as long as its source does.
    void Detach() &&;

private:
    std::function<void()> _undo;
};

// Subscriptions that end together. A copy starts empty, so that a class holding a group can still be copied.
class DisposableGroup {
public:
    DisposableGroup();
    DisposableGroup(const DisposableGroup&);
    DisposableGroup& operator=(const DisposableGroup&);
    ~DisposableGroup();

    void Add(Subscription subscription);
    void operator+=(Subscription subscription) { Add(std::move(subscription)); }

    // Ends what the group holds; it can be filled again.
    void Clear();
    // Ends what the group holds, and at once whatever is added later.
    void Dispose();

    bool IsDisposed() const { return _disposed; }
    bool Empty() const { return _subscriptions.empty(); }

private:
    std::vector<Subscription> _subscriptions;
    bool _disposed = false;
};
