#include "framework/systems/Systems.h"

#include "engine/app/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/reflection/Describe.h"
#include "framework/extensions/SceneObjectExtensions.h"
#include "framework/log/BridgeLog.h"
#include "framework/systems/SystemsController.h"

namespace {

// Systems go before the scene does, so that they still find the world they save.
constexpr int ShutdownRank = 1;

// Outlives any one Systems object: types are registered before the scene that holds it is loaded.
struct LocatorState {
    std::vector<const ClassType*> registeredTypes;
    bool applicationIsQuitting = false;
};

const ClassType& GetMatchingType(const std::type_info& wanted, const ClassType* fallback) {
    for (const ClassType* type : Engine::Get<LocatorState>().registeredTypes) {
        if (type->ConvertsTo(wanted)) return *type;
    }
    if (!fallback) throw std::logic_error("No implementation of " + NameOfType(wanted) + " is registered");
    return *fallback;
}

std::vector<Ref<Component>> SystemsBelow(const SceneObject& parent) {
    std::vector<Ref<Component>> systems;
    for (const Ref<ISystem>& system : SceneObjectExtensions::GetComponentsInChildrenShallow<ISystem>(parent)) {
        systems.push_back(system.As<Component>());
    }
    return systems;
}

void CopyOrders(const Ref<Component>& from, const Ref<Component>& to) {
    if (const auto system = to.As<GameSystem>()) system->SetRemoveOrder(from.As<ISystem>()->RemoveOrder());
    if (const auto updated = from.As<IUpdated>()) to.As<IUpdated>()->SetExecutionOrder(updated->ExecutionOrder());
}

}  // namespace

DESCRIBE(Systems) { type.Base<SingletonComponent>(); }

Systems::Systems() : _systems(std::make_unique<SystemsController>()) {}
Systems::~Systems() = default;

bool Systems::ApplicationIsQuitting() {
    return Engine::IsShuttingDown() || Engine::Get<LocatorState>().applicationIsQuitting;
}

void* Systems::FindSystem(const std::type_info& type, Caster cast) {
    auto* locator = static_cast<Systems*>(FindInstance(StaticType()));
    return locator ? locator->_systems->GetSystem(type, cast) : nullptr;
}

void* Systems::GetSystem(const std::type_info& type, Caster cast, const ClassType* fallback) {
    if (void* system = FindSystem(type, cast)) return system;
    const Ref<Systems> locator = ApplicationIsQuitting() ? nullptr : Instance();
    if (!locator) return nullptr;
    // Asking for the instance may just have woken the scene's systems.
    if (void* system = locator->_systems->GetSystem(type, cast)) return system;
    BridgeLog::Log("System not found " + NameOfType(type) + " adding new one with default settings");
    return cast(locator->AddNewSystem(GetMatchingType(type, fallback)));
}

Component* Systems::AddNewSystem(const ClassType& type) {
    // Listed before its Awake runs, in case that asks for it.
    const Ref<SceneObject> object = SceneObject::Create(type.Name(), &Node());
    object->SetActive(false);
    const Ref<Component> system = object->AddComponent(type);
    _systems->AddSystem(*system, [&] { object->SetActive(true); });
    return system.Get();
}

bool Systems::IsImplemented(const std::type_info& type) {
    return std::ranges::any_of(Engine::Get<LocatorState>().registeredTypes,
                               [&](const ClassType* registered) { return registered->ConvertsTo(type); });
}

void Systems::RegisterSystemImplementation(const ClassType& type) {
    Engine::Get<LocatorState>().registeredTypes.push_back(&type);
}

void Systems::AddPreExistingSystem(SceneObject& object, Caster cast) {
    const Ref<Systems> locator = Instance();
    if (!locator) return;
    for (const auto& component : object.Components()) {
        if (Component* system = component.get(); cast(system)) {
            return locator->_systems->AddSystem(*system, [&] { object.SetParent(&locator->Node()); });
        }
    }
    throw std::invalid_argument(object.Path() + " does not carry the system to be added");
}

void Systems::RemoveFirst(Caster cast) {
    if (auto* locator = static_cast<Systems*>(FindInstance(StaticType()))) locator->_systems->RemoveSystem(cast);
}

void Systems::Clear() {
    _systems->Clear();
    SceneObjectExtensions::DestroyAllChildren(Node());
}

void Systems::SingletonAwake() {
    Engine::OnShutdown(ShutdownRank, [self = Ref(this)] {
        if (self) self->_systems->Clear();
    });
    _systems->AwakeSystems(SystemsBelow(Node()));
}

// The loading scene asks for systems before the main scene brings its own. Those that are missing move over, and
// those that were made on demand get the orders that the scene gives them.
void Systems::YieldTo(SingletonComponent& instance) {
    SystemsController& running = *static_cast<Systems&>(instance)._systems;
    std::vector<Ref<Component>> present = running.AllSystems();
    std::vector<Ref<Component>> missing;
    for (const Ref<Component>& system : SystemsBelow(Node())) {
        const auto same = std::ranges::find_if(
            present, [&](const Ref<Component>& other) { return other->GetType().DerivesFrom(system->GetType()); });
        if (same != present.end()) {
            CopyOrders(system, *same);
            present.erase(same);
        } else {
            system->Node().SetParent(&instance.Node());
            missing.push_back(system);
        }
    }
    running.SortUpdatedSystems();
    running.AwakeSystems(missing);
}

void Systems::Update() {
    if (!ApplicationIsQuitting()) _systems->UpdateSystems();
}

// A system that needs more frames to leave, as the one that saves does, takes an Application::Hold in RemoveSystem.
// Those after it are removed once that is released.
void Systems::OnApplicationQuit() {
    Engine::Get<LocatorState>().applicationIsQuitting = true;
    if (_systems->Clear(&Application::IsHeld)) return;
    Keep(Engine::OnFrame(FramePhase::Cleanup, [this] {
        if (!Application::IsHeld()) _systems->Clear(&Application::IsHeld);
    }));
}

void Systems::OnDestroy() { _systems->Clear(); }
