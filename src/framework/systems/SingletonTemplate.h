#pragma once

#include "engine/scene/Component.h"

class IDestructible {
public:
    virtual ~IDestructible() = default;
    // Despite the name: true when the object survives scene changes.
    virtual bool DestructibleEntity() const = 0;
};

// The part of SingletonTemplate that does not depend on the class.
class SingletonComponent : public Component, public IDestructible {
    REFLECTED(SingletonComponent);

    bool DestructibleEntity() const override { return true; }

protected:
    // Runs once, for the instance only.
    virtual void SingletonAwake() {}
    // Runs for a latecomer just before it destroys itself.
    virtual void YieldTo(SingletonComponent& /*instance*/) {}

    void Awake() final;
    // From here on the class hands out no instance.
    void OnApplicationQuit() override;

    static SingletonComponent* FindInstance(const ClassType& type);
    static SingletonComponent* FindOrCreateInstance(const ClassType& type);

private:
    virtual const ClassType& SingletonType() const = 0;
    void BecomeInstance();
};

// A component of which the game has one: the one in the scene, or else one made on first use.
template <class T>
class SingletonTemplate : public SingletonComponent {
public:
    static Ref<T> Instance() { return static_cast<T*>(FindOrCreateInstance(T::StaticType())); }

private:
    const ClassType& SingletonType() const final { return T::StaticType(); }
};
