#include "framework/systems/SingletonTemplate.h"

#include <map>

#include "engine/core/Engine.h"
#include "engine/core/reflection/Describe.h"
#include "framework/extensions/SceneObjectExtensions.h"

namespace {

struct ClassState {
    Ref<SingletonComponent> instance;
    bool applicationIsQuitting = false;
};

struct Singletons : std::map<const ClassType*, ClassState> {};

ClassState& StateOf(const ClassType& type) { return Engine::Get<Singletons>()[&type]; }

}  // namespace

DESCRIBE(SingletonComponent) { type.Base<Component>(); }

SingletonComponent* SingletonComponent::FindInstance(const ClassType& type) {
    return Engine::Find<Singletons>() ? StateOf(type).instance.Get() : nullptr;
}

SingletonComponent* SingletonComponent::FindOrCreateInstance(const ClassType& type) {
    if (Engine::IsShuttingDown()) return FindInstance(type);
    const ClassState& state = StateOf(type);
    if (state.applicationIsQuitting) return nullptr;
    if (state.instance) return state.instance.Get();

    const std::vector<Ref<Component>> found = SceneObjectExtensions::FindObjectsOfTypeInGame(type);
    if (found.size() > 1) {
        EngineLog::Error(
            "[Singleton] Something went really wrong  - there should never be more than 1 singleton! Reopening the "
            "scene might fix it.  " +
            type.Name());
    } else if (found.empty()) {
        SceneObject::Create("(singleton) " + type.FullName())->AddComponent(type);
    } else {
        found.front().As<SingletonComponent>()->BecomeInstance();
    }
    return state.instance.Get();
}

void SingletonComponent::Awake() {
    SingletonComponent* instance = FindInstance(SingletonType());
    if (!instance) {
        BecomeInstance();
    } else if (instance != this) {
        YieldTo(*instance);
        Node().DestroyImmediate();
    }
}

void SingletonComponent::BecomeInstance() {
    StateOf(SingletonType()).instance = this;
    if (DestructibleEntity()) Node().KeepAcrossScenes();
    SingletonAwake();
}

void SingletonComponent::OnApplicationQuit() { StateOf(SingletonType()).applicationIsQuitting = true; }
