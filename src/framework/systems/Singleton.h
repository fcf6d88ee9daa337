#pragma once

#include "engine/core/Engine.h"
#include "engine/core/Object.h"

// The one plain T of the running game, made on first use.
template <class T>
class Singleton {
public:
    static T& Instance() { return Engine::Get<T>(); }
};

// Reads content/<Class>.json into a new object; throws if there is no such file. Null while the app is quitting.
std::shared_ptr<Object> LoadSingletonAsset(const ClassType& type);

// The one T of the running game, read from content/<T>.json on first use.
template <class T>
class ScriptableObjectSingleton : public Object {
public:
    static Ref<T> Instance() {
        std::shared_ptr<Object>& instance = Engine::Get<Slot>().instance;
        if (!instance) instance = LoadSingletonAsset(T::StaticType());
        return static_cast<T*>(instance.get());
    }

private:
    struct Slot {
        std::shared_ptr<Object> instance;
    };
};
