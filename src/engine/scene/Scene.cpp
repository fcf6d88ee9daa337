#include "engine/scene/Scene.h"

#include "engine/core/Engine.h"
#include "engine/scene/Template.h"

namespace {

constexpr float ReadProgress = 0.9f;

Template<SceneObject> SceneTemplate(const std::string& name) { return Template<SceneObject>("scenes/" + name); }

SceneObject* FindActive(SceneObject& parent, const std::function<SceneObject*(SceneObject&)>& match) {
    for (int i = 0; i < parent.ChildCount(); ++i) {
        SceneObject& child = parent.Child(i);
        if (!child.ActiveSelf()) continue;
        if (SceneObject* found = match(child)) return found;
        if (SceneObject* found = FindActive(child, match)) return found;
    }
    return nullptr;
}

int CountBelow(const SceneObject& object) {
    int count = object.ChildCount();
    for (int i = 0; i < object.ChildCount(); ++i) count += CountBelow(object.Child(i));
    return count;
}

}  // namespace

Scene::Scene()
    : _top(new SceneObject("Scene")),
      _prototypes(new SceneObject("Templates")),
      _ticks{TickList(Component::StartTick, &Component::RunStart), TickList(Component::UpdateTick, &Component::Update),
             TickList(Component::LateUpdateTick, &Component::LateUpdate),
             TickList(Component::EndOfFrameTick, &Component::OnEndOfFrame)} {
    _top->_activeInHierarchy = true;
    _frame += Engine::OnFrame(FramePhase::Start, [this] {
        Guarded("Loading a scene", [this] { AdvanceLoad(); });
        _ticks[Component::StartTick].Run(true);
    });
    _frame += Engine::OnFrame(FramePhase::Update, [this] { _ticks[Component::UpdateTick].Run(false); });
    _frame += Engine::OnFrame(FramePhase::LateUpdate, [this] {
        // What was made during this frame starts before it is first drawn.
        _ticks[Component::StartTick].Run(true);
        _lateUpdateStarts();
        _ticks[Component::LateUpdateTick].Run(false);
    });
    _frame += Engine::OnFrame(FramePhase::EndOfFrame, [this] { _ticks[Component::EndOfFrameTick].Run(false); });
    _frame += Engine::OnFrame(FramePhase::Cleanup, [this] { CleanUp(); });
    Engine::OnShutdown(0, [this] { TearDown(); });
}

Scene::~Scene() = default;

void Scene::Load(const std::string& name) {
    Scene& scene = Engine::Get<Scene>();
    const Ref<SceneObject> incoming = CloneAsleep(*SceneTemplate(name));
    std::erase(scene._kept, nullptr);
    for (const Ref<SceneObject>& root : Roots()) {
        if (root && std::ranges::find(scene._kept, root) == scene._kept.end()) root->DestroyImmediate();
    }
    scene._name = name;

    // All roots are in place and active before the first wakes, so that they can find each other.
    std::vector<Component*> waking;
    for (std::unique_ptr<SceneObject>& root : std::exchange(incoming->_children, {})) {
        root->_parent = scene._top.get();
        scene._top->_children.emplace_back(std::move(root))->SpreadActive(waking);
    }
    incoming->DestroyImmediate();
    for (Component* component : waking) component->Reconcile();
    scene._loaded(name);
}

std::shared_ptr<SceneLoad> Scene::LoadAsync(std::string name) {
    return Engine::Get<Scene>()._load = std::make_shared<SceneLoad>(std::move(name));
}

void Scene::AdvanceLoad() {
    if (!_load || (_load->progress >= ReadProgress && !_load->allowActivation)) return;
    const std::shared_ptr<SceneLoad> load = std::exchange(_load, nullptr);
    if (load->progress < ReadProgress) {
        SceneTemplate(load->name).Get();
        load->progress = ReadProgress;
        _load = load;
    } else {
        Load(load->name);
        load->progress = 1;
        load->isDone = true;
    }
}

const std::string& Scene::CurrentName() { return Engine::Get<Scene>()._name; }
Event<std::string>& Scene::Loaded() { return Engine::Get<Scene>()._loaded; }
const Event<>& Scene::LateUpdateStarts() { return Engine::Get<Scene>()._lateUpdateStarts; }
SceneObject& Scene::Top() { return *Engine::Get<Scene>()._top; }
std::vector<Ref<SceneObject>> Scene::Roots() { return Top().Children(); }
int Scene::ObjectCount() { return CountBelow(Top()); }

Ref<SceneObject> Scene::Find(std::string_view nameOrPath) {
    const std::size_t slash = nameOrPath.find('/');
    return FindActive(Top(), [&](SceneObject& object) -> SceneObject* {
        if (object.Name() != nameOrPath.substr(0, slash)) return nullptr;
        SceneObject* found = slash == nameOrPath.npos ? &object : object.Find(nameOrPath.substr(slash + 1)).Get();
        return found && found->ActiveInHierarchy() ? found : nullptr;
    });
}

void Scene::NotifyPause(bool paused) {
    Broadcast([=](Component& component) { component.OnApplicationPause(paused); });
}
void Scene::NotifyQuit() {
    Broadcast([](Component& component) { component.OnApplicationQuit(); });
}

void Scene::Broadcast(const std::function<void(Component&)>& call) {
    for (Component* component : Top().ComponentsBelow()) {
        if (!component->_awake || component->_dying || !component->Node().ActiveInHierarchy()) continue;
        Guarded(*component, [&] { call(*component); });
    }
}

void Scene::CleanUp() {
    while (!_doomedComponents.empty() || !_doomedObjects.empty() || !_graveyard.empty()) {
        for (const Ref<Component>& component : std::exchange(_doomedComponents, {})) {
            if (component) component->DestroyComponentImmediate();
        }
        for (const Ref<SceneObject>& object : std::exchange(_doomedObjects, {})) {
            if (object) object->DestroyImmediate();
        }
        std::exchange(_graveyard, {});
    }
}

void Scene::TearDown() {
    for (SceneObject* container : {_top.get(), _prototypes.get()}) {
        while (container->ChildCount() > 0) container->_children.back()->DestroyImmediate();
    }
    _doomedComponents.clear();
    _doomedObjects.clear();
    std::exchange(_graveyard, {});
}
