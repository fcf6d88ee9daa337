#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>

#include "engine/scene/SceneObject.h"

// Behaviour or data attached to a scene object. Derive from it, describe it (REFLECTED, DESCRIBE), register it in the
// folder's Register...Types, and templates can name it. What escapes one of its callbacks is logged; the frame goes on.
class Component : public Object {
    REFLECTED(Component);

    Component();
    Component(const Component&) = delete;
    ~Component() override;

    // The object it is attached to. Not yet set in the constructor.
    SceneObject& Node() const { return *_node; }
    std::string ToString() const override;
    // Its looks changed: a kept picture of its object is painted afresh.
    void Repaint() const {
        if (_node) _node->Repaint();
    }
    // A field of the object, a component or a scene object, was written from outside its setters: what shows it is
    // painted afresh.
    static void Written(Object& object);

    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    // Between OnEnable and OnDisable.
    bool IsActiveAndEnabled() const { return _running; }
    bool IsAwake() const { return _awake; }

    // What only shows something may rest while nobody can see it (see ClubSight): it leaves the lists of Update,
    // LateUpdate and OnEndOfFrame as if it were disabled, but nothing is told so, and it keeps its state. Whatever it
    // shows catches up once it is woken, by its own per-frame work. Moving its object to another parent wakes it.
    virtual bool OnlyShows() const { return false; }
    bool Resting() const { return _resting; }
    void SetResting(bool resting);

    // What has nothing to do until something it reads changes may sleep: it leaves the lists of Update, LateUpdate and
    // OnEndOfFrame until it is woken, and then goes back to its place among them, so that one woken before its turn in
    // a frame still has that turn. Whatever it reads must wake it when it changes: an Alarm that it waits on, a change
    // of an object that it watches (SceneObject::WakeOnChange), or Wake. Enabling it or waking it from rest wakes it.
    bool Sleeping() const { return _sleeping; }
    void Sleep();
    void Wake();

    // These remove the component alone; Node().Destroy() removes the object.
    void DestroyComponent();
    void DestroyComponentImmediate();

    template <class T>
    Ref<T> GetComponent() const {
        return _node->GetComponent<T>();
    }
    template <class T>
    Ref<T> GetComponentInParent() const {
        return _node->GetComponentInParent<T>();
    }
    template <class T>
    Ref<T> GetComponentInChildren(bool includeInactive = false) const {
        return _node->GetComponentInChildren<T>(includeInactive);
    }
    template <class T>
    std::vector<Ref<T>> GetComponentsInChildren(bool includeInactive = false) const {
        return _node->GetComponentsInChildren<T>(includeInactive);
    }

protected:
    // Once, when its object is first active, enabled or not. Fields and Refs from the template are set by then.
    virtual void Awake() {}
    virtual void OnEnable() {}
    // Once, before its first Update.
    virtual void Start() {}
    // Every frame while active and enabled. Not overriding them costs nothing; an override does not call these.
    virtual void Update();
    virtual void LateUpdate();
    virtual void OnEndOfFrame();
    virtual void OnDisable() {}
    // Only if it woke. Refs to it still hold; its tasks, tweens and subscriptions end right after.
    virtual void OnDestroy() {}

    // To every component that woke, on an active object.
    virtual void OnApplicationPause(bool paused) {}
    virtual void OnApplicationQuit() {}
    virtual void OnBecameVisible() {}
    virtual void OnBecameInvisible() {}

    // Whenever SetResting changes it: for what has per-frame work of its own beside the tick lists.
    virtual void OnRestingChanged() {}
    // Whenever Wake wakes it, by whatever woke it: for what sleeps from per-frame work of its own as well.
    virtual void OnWoken() {}

    // To every component that woke: its object or one above it got another parent; its object's children changed in
    // number or order.
    virtual void OnParentChanged() {}
    virtual void OnChildrenChanged() {}

private:
    friend class Scene;
    friend class SceneObject;
    friend class TickList;

    enum Tick { StartTick, UpdateTick, LateUpdateTick, EndOfFrameTick, TickCount };

    // Wakes, enables or disables it, so that it agrees with its flags and its object's.
    void Reconcile();
    void RunStart();
    void RunDestroy();
    // Lists it in all that it is due in from now on, after all that are listed there already.
    void SubscribeAnew(std::initializer_list<Tick> ticks);
    void Subscribe(Tick tick, bool returning = false);
    void Unsubscribe(Tick tick);
    void NeverTick(Tick tick);

    SceneObject* _node = nullptr;
    bool _enabled = true;
    bool _awake = false;
    bool _running = false;
    bool _started = false;
    bool _dying = false;
    bool _destroyed = false;
    bool _resting = false;
    bool _sleeping = false;
    // Whether it is in each of the scene's tick lists, which keep their components in the order of this number.
    enum Listing : std::int8_t { NotListed, Listed, NeverListed };
    std::array<Listing, TickCount> _listed{NotListed, NotListed, NotListed, NotListed};
    std::uint64_t _tickOrder = 0;
};
