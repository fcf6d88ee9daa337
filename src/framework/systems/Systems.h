#pragma once

#include <memory>
#include <typeinfo>

#include "framework/systems/GameSystem.h"
#include "framework/systems/SingletonTemplate.h"

class SystemsController;

// Finds, creates, ticks and removes the game's systems, each a component on a child of this object.
//
//     Systems::Get<SaveSystem>()->SaveInt(...);
//
// The children in content/scenes/Main.xml wake together; any other system is created when it is first asked for.
class Systems : public SingletonTemplate<Systems> {
    REFLECTED(Systems);

    Systems();
    ~Systems() override;

    // The first system that is a T, which may be a base class or an interface. A missing one is created and woken,
    // except while the app is quitting: then the result is empty.
    template <class T>
    static Ref<T> Get() {
        return static_cast<T*>(GetSystem(typeid(T), &Cast<T>, DefaultImplementation<T>()));
    }
    // The same, but empty for a base class or an interface that nothing implements.
    template <class T>
    static Ref<T> TryGet() {
        return Exists<T>() || IsImplemented(typeid(T)) ? Get<T>() : nullptr;
    }
    // These two never create anything.
    template <class T>
    static Ref<T> Find() {
        return static_cast<T*>(FindSystem(typeid(T), &Cast<T>));
    }
    template <class T>
    static bool Exists() {
        return FindSystem(typeid(T), &Cast<T>) != nullptr;
    }

    // Makes T what Get() creates for T's bases and interfaces. The first registration that fits wins.
    template <class T>
    static void RegisterSystemType() {
        static_assert(std::is_same_v<typename T::ReflectedSelf, T>, "A system needs its own REFLECTED line");
        RegisterSystemImplementation(T::StaticType());
    }
    // Adopts a scene object that carries a T.
    template <class T>
    static void Add(SceneObject& object) {
        AddPreExistingSystem(object, &Cast<T>);
    }
    // Removes the first T and destroys its object at once.
    template <class T>
    static void Remove() {
        RemoveFirst(&Cast<T>);
    }

    static Ref<Systems> GetInstance() { return Instance(); }
    static bool ApplicationIsQuitting();
    // Removes every system, highest RemoveOrder first, and destroys their objects.
    void Clear();

    // The system as the class asked for; null if it is not one.
    using Caster = void* (*)(Component*);

protected:
    void SingletonAwake() override;
    void YieldTo(SingletonComponent& instance) override;
    void Update() override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

private:
    template <class T>
    static void* Cast(Component* system) {
        return dynamic_cast<T*>(system);
    }
    template <class T>
    static const ClassType* DefaultImplementation() {
        if constexpr (std::is_abstract_v<T>) {
            return nullptr;
        } else {
            static_assert(std::is_same_v<typename T::ReflectedSelf, T>, "A system needs its own REFLECTED line");
            return &T::StaticType();
        }
    }

    static void* GetSystem(const std::type_info& type, Caster cast, const ClassType* fallback);
    static void* FindSystem(const std::type_info& type, Caster cast);
    static bool IsImplemented(const std::type_info& type);
    static void RegisterSystemImplementation(const ClassType& type);
    static void AddPreExistingSystem(SceneObject& object, Caster cast);
    static void RemoveFirst(Caster cast);
    Component* AddNewSystem(const ClassType& type);

    std::unique_ptr<SystemsController> _systems;
};
