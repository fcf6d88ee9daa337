#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "engine/core/Subscription.h"

class ClassType;
template <class T>
class TypeBuilder;

// Declares, as the first line of a class body, that the class has a description; DESCRIBE(Class) in its source gives
// it. Members that follow are public. REFLECTED is for classes derived from Object, REFLECTED_RECORD for plain structs.
#define REFLECTED_RECORD(Class)           \
public:                                   \
    using ReflectedSelf = Class;          \
    static const ClassType& StaticType(); \
    static void Describe(TypeBuilder<Class>& type)
#define REFLECTED(Class)                                               \
public:                                                                \
    const ClassType& GetType() const override { return StaticType(); } \
    REFLECTED_RECORD(Class)

// Watches one object's life without keeping the object. Main thread only.
class Life {
public:
    Life() = default;
    Life(const Life& other) noexcept;
    Life(Life&& other) noexcept;
    Life& operator=(Life other) noexcept;
    ~Life();

    bool IsAlive() const { return _state && _state->alive; }
    // Unique among all objects of the process and never reused; 0 when nothing is watched.
    std::uint64_t Id() const { return _state ? _state->id : 0; }
    // The object while it is alive, and null afterwards.
    const Object* Target() const;

private:
    friend class Object;
    struct State {
        std::uint64_t id = 0;
        int watchers = 1;
        bool alive = true;
    };
    struct FullState;
    FullState& Full() const;

    State* _state = nullptr;
};

// The root of everything that has a lifetime others can watch (see Ref) and a type known at run time.
// Subscriptions, tasks, timers and tweens that belong to an object end with it. A copy starts a life of its own.
class Object : public std::enable_shared_from_this<Object> {
    REFLECTED_RECORD(Object);

    Object();
    Object(const Object&);
    Object& operator=(const Object&);
    virtual ~Object();

    virtual const ClassType& GetType() const;
    const std::string& TypeName() const;
    // How the log refers to this object.
    virtual std::string ToString() const;

    bool IsAlive() const { return !_ended; }
    const Life& GetLife() const;

    // Ends the subscription with this object's life; at once if that is over.
    void Keep(Subscription subscription) const;
    // Calls back when the life ends; at once if it is over.
    Subscription OnEndOfLife(std::function<void()> callback) const;

    // A share in an object that a shared_ptr owns; throws for any other.
    template <class T>
    std::shared_ptr<T> Shared() {
        return std::static_pointer_cast<T>(shared_from_this());
    }

protected:
    // Runs by itself after the members of derived classes are gone. A class whose tasks or subscriptions touch its
    // members while they unwind calls it first thing in its destructor. The scene does so for every component.
    void EndLife();

private:
    mutable Life _life;
    bool _ended = false;
};

// Thrown by the use of a Ref that is empty or whose target is gone.
class DeadReference : public std::logic_error {
public:
    using std::logic_error::logic_error;
    [[noreturn]] static void Throw(const char* what, bool wasSet);
};

// A weak handle to an Object, or to an interface that an Object implements. It tests false once the target is gone,
// and throws if it is used then. T may be incomplete wherever the handle is only held, copied or tested.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : _target(target) {
        if (!target) return;
        if constexpr (std::is_base_of_v<Object, T>) {
            _life = static_cast<const Object*>(target)->GetLife();
        } else {
            _life = dynamic_cast<const Object&>(*target).GetLife();
        }
    }
    template <class U>
        requires(!std::is_same_v<U, T> && std::is_convertible_v<U*, T*>)
    Ref(const Ref<U>& other) : _target(other.Get()), _life(other.GetLife()) {}
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const std::shared_ptr<U>& target) : Ref(static_cast<T*>(target.get())) {}

    explicit operator bool() const { return _life.IsAlive(); }
    // The target, or null once it is gone. For passing on, not for keeping.
    T* Get() const { return _life.IsAlive() ? _target : nullptr; }
    T& operator*() const { return *operator->(); }
    T* operator->() const {
        if (!_life.IsAlive()) DeadReference::Throw(__PRETTY_FUNCTION__, _life.Id() != 0);
        return _target;
    }

    // The same target as another class or interface; empty if it is none.
    template <class U>
    Ref<U> As() const {
        return dynamic_cast<U*>(Get());
    }
    const Life& GetLife() const { return _life; }

    // Handles are equal and ordered by the identity of their target, alive or not, so they make safe keys.
    bool operator==(const Ref& other) const { return _life.Id() == other._life.Id(); }
    bool operator<(const Ref& other) const { return _life.Id() < other._life.Id(); }
    bool operator==(const T* other) const { return Get() == other; }
    bool operator==(std::nullptr_t) const { return !_life.IsAlive(); }

private:
    T* _target = nullptr;
    Life _life;
};

template <class T>
struct std::hash<Ref<T>> {
    std::size_t operator()(const Ref<T>& ref) const noexcept { return ref.GetLife().Id(); }
};
