#pragma once

#include <array>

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
    void Subscribe(Tick tick);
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
    // Its place in each of the scene's tick lists.
    static constexpr int NotListed = -1;
    static constexpr int NeverListed = -2;
    std::array<int, TickCount> _places{NotListed, NotListed, NotListed, NotListed};
};
