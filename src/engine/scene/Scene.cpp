/*
 * Holds the loaded scenes and drives their components. The constructor hooks ticks, load queue and
 * cleanup to the engine's frame phases. LoadAsync and UnloadAsync only queue an operation;
 * AdvanceLoad takes the front one a step further in each Start phase and ends in Load or Unload.
 * All roots hang below _top, while _scenes remembers which scene brought which root. Deferred
 * destruction goes through the doomed lists, and what has ended lies in _graveyard until CleanUp
 * frees it.
 */
#include "engine/scene/Scene.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/Content.h"
#include "engine/core/Engine.h"
#include "engine/core/Json.h"
#include "engine/scene/Template.h"

namespace {

// The progress of a load whose template is read but whose scene is not in place yet; AdvanceLoad
// tells its two steps apart by it.
constexpr float ReadProgress = 0.9f;

Template<SceneObject> SceneTemplate(const std::string& name) { return Template<SceneObject>("scenes/" + name); }

// The scenes that the game is built with, by build index. Read each time, as it is asked for only when a scene comes
// or goes.
std::vector<std::string> BuildList() {
    // Without the file the list is empty: no name has an index, and no index a name.
    constexpr std::string_view path = "scenes/build.json";
    return Content::Exists(path) ? ParseJson(Content::Read(path)).get<std::vector<std::string>>()
                                 : std::vector<std::string>();
}

// Depth first, a parent before its children; an inactive child is skipped with all below it. Where
// match gives null for a child, the search goes on below that child.
SceneObject* FindActive(SceneObject& parent, const std::function<SceneObject*(SceneObject&)>& match) {
    for (int i = 0; i < parent.ChildCount(); ++i) {
        SceneObject& child = parent.Child(i);
        if (!child.ActiveSelf()) continue;
        if (SceneObject* found = match(child)) return found;
        if (SceneObject* found = FindActive(child, match)) return found;
    }
    return nullptr;
}

// Leaves out the object itself: a top with one root that has two children gives 1 + 2 = 3.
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
    // An object without a parent works out as inactive in SpreadActive, so the flag of the top is
    // set by hand. All that hangs below it rests on this.
    _top->_activeInHierarchy = true;
    _frame += Engine::OnFrame(FramePhase::Start, [this] {
        // Loading goes first, so that the components it wakes are there for the start ticks that
        // follow.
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

void Scene::Load(const std::string& name, LoadSceneMode mode) {
    Scene& scene = Engine::Get<Scene>();
    // Cloned before anything is destroyed: if the content is bad, this throws and the loaded
    // scenes stay as they are.
    const Ref<SceneObject> incoming = CloneAsleep(*SceneTemplate(name));
    std::erase(scene._kept, nullptr);
    std::vector<std::string> replaced;
    if (mode == LoadSceneMode::Single) {
        // Roots() returns a list of its own, so destroying a root does not disturb the loop. A
        // root that went through the callbacks of an earlier one tests as null.
        for (const Ref<SceneObject>& root : Roots()) {
            if (root && !scene.IsKept(root)) root->DestroyImmediate();
        }
        for (const LoadedScene& gone : std::exchange(scene._scenes, {})) replaced.push_back(gone.handle.name);
    }
    // The reference holds only until _scenes changes. It must not be used once components wake
    // below, as one of them may load another scene.
    LoadedScene& loaded = scene._scenes.emplace_back(
        LoadedScene{.handle = {.id = ++scene._sceneIds, .name = name, .buildIndex = BuildIndexOf(name)}});

    // All roots are in place and active before the first wakes, so that they can find each other.
    std::vector<Component*> waking;
    for (std::unique_ptr<SceneObject>& root : std::exchange(incoming->_children, {})) {
        root->_parent = scene._top.get();
        loaded.roots.emplace_back(root.get());
        // The parent is set by now, which SpreadActive needs to find the root active. It only
        // gathers the components; they hear of it in the loop further down.
        scene._top->_children.emplace_back(std::move(root))->SpreadActive(waking);
    }
    incoming->DestroyImmediate();
    for (Component* component : waking) component->Reconcile();
    for (const std::string& gone : replaced) scene._unloaded(gone);
    scene._loaded(name);
}

// Queue and caller share the operation, so the caller can follow its progress and hold back its
// activation.
std::shared_ptr<SceneLoad> Scene::Enqueue(std::shared_ptr<SceneLoad> operation) {
    return Engine::Get<Scene>()._operations.emplace_back(std::move(operation));
}

std::shared_ptr<SceneLoad> Scene::LoadAsync(std::string name, LoadSceneMode mode) {
    return Enqueue(std::make_shared<SceneLoad>(SceneLoad{.name = std::move(name), .mode = mode}));
}

std::shared_ptr<SceneLoad> Scene::LoadAsync(int buildIndex, LoadSceneMode mode) {
    std::string name = NameOfBuildIndex(buildIndex);
    return name.empty() ? nullptr : LoadAsync(std::move(name), mode);
}

std::shared_ptr<SceneLoad> Scene::UnloadAsync(const SceneHandle& handle) {
    const Scene& scene = Engine::Get<Scene>();
    if (!handle.IsLoaded() || scene._scenes.size() < 2) return nullptr;
    return Enqueue(std::make_shared<SceneLoad>(SceneLoad{.name = handle.name, .unloads = handle.id}));
}

// Of several loaded scenes with the same name, the earliest goes.
std::shared_ptr<SceneLoad> Scene::UnloadAsync(std::string_view name) {
    for (const SceneHandle& scene : LoadedScenes()) {
        if (scene.name == name) return UnloadAsync(scene);
    }
    return nullptr;
}

std::shared_ptr<SceneLoad> Scene::UnloadAsync(int buildIndex) {
    const std::string name = NameOfBuildIndex(buildIndex);
    return name.empty() ? nullptr : UnloadAsync(std::string_view(name));
}

// One step of the front operation. A load takes two: reading the template brings it from 0 to 0.9,
// and Load brings it to 1. An unload takes one.
void Scene::AdvanceLoad() {
    if (_operations.empty()) return;
    const std::shared_ptr<SceneLoad> operation = _operations.front();
    // A load that waits for its activation stays at the front and holds up all operations behind
    // it.
    if (operation->unloads == 0 && operation->progress >= ReadProgress && !operation->allowActivation) return;
    // Off the queue before it can throw: a failed operation never ends, and those after it go on.
    _operations.pop_front();
    if (operation->unloads != 0) {
        Unload(operation->unloads);
    } else if (operation->progress < ReadProgress) {
        SceneTemplate(operation->name).Get();
        operation->progress = ReadProgress;
        // Back to the front and not the end, so that no other operation comes between reading and
        // activating.
        _operations.push_front(operation);
        return;
    } else {
        Load(operation->name, operation->mode);
    }
    // Reached only when Load or Unload has returned: a load that throws while activating stays at
    // 0.9 with isDone false.
    operation->progress = 1;
    operation->isDone = true;
}

// A scene that another operation took away meanwhile is gone already.
void Scene::Unload(std::uint64_t id) {
    const auto gone = std::ranges::find(_scenes, id, [](const LoadedScene& scene) { return scene.handle.id; });
    if (gone == _scenes.end()) return;
    // Roots and name are copied, as the entry is erased before the roots are destroyed and the
    // event is sent.
    std::vector<Ref<SceneObject>> doomed = gone->roots;
    // The active scene also takes the roots that no loaded scene brought. Its own are in the list
    // already, and as its entry is still in _scenes, `brought` finds them and none is added twice.
    if (gone == _scenes.begin()) {
        for (const Ref<SceneObject>& root : Roots()) {
            const auto brought = [&](const LoadedScene& other) {
                return std::ranges::find(other.roots, root) != other.roots.end();
            };
            if (!IsKept(root) && !std::ranges::any_of(_scenes, brought)) doomed.push_back(root);
        }
    }
    const std::string name = gone->handle.name;
    // Erased first, so that callbacks of the dying roots no longer find the scene among the loaded
    // ones.
    _scenes.erase(gone);
    for (const Ref<SceneObject>& root : doomed) {
        // A root that was given a parent since belongs to that parent's scene now.
        if (root && !root->RawParent() && !IsKept(root)) root->DestroyImmediate();
    }
    _unloaded(name);
}

bool Scene::IsKept(const Ref<SceneObject>& root) const { return std::ranges::find(_kept, root) != _kept.end(); }

// The reference points into _scenes, so copy the name to keep it beyond the next load or unload.
const std::string& Scene::CurrentName() {
    static const std::string none;
    const Scene& scene = Engine::Get<Scene>();
    return scene._scenes.empty() ? none : scene._scenes.front().handle.name;
}

SceneHandle Scene::ActiveScene() {
    const Scene& scene = Engine::Get<Scene>();
    return scene._scenes.empty() ? SceneHandle{} : scene._scenes.front().handle;
}

std::vector<SceneHandle> Scene::LoadedScenes() {
    std::vector<SceneHandle> handles;
    for (const LoadedScene& scene : Engine::Get<Scene>()._scenes) handles.push_back(scene.handle);
    return handles;
}

bool Scene::IsLoaded(std::string_view name) {
    const std::vector<LoadedScene>& scenes = Engine::Get<Scene>()._scenes;
    return std::ranges::any_of(scenes, [&](const LoadedScene& scene) { return scene.handle.name == name; });
}

// Compares by id, and each load takes a new one: a scene loaded again under the same name is not
// the one this handle stands for.
bool SceneHandle::IsLoaded() const {
    const std::vector<SceneHandle> loaded = Scene::LoadedScenes();
    return id != 0 && std::ranges::find(loaded, *this) != loaded.end();
}

int Scene::BuildIndexOf(std::string_view name) {
    const std::vector<std::string> list = BuildList();
    const auto found = std::ranges::find(list, name);
    return found == list.end() ? -1 : static_cast<int>(found - list.begin());
}

std::string Scene::NameOfBuildIndex(int buildIndex) {
    const std::vector<std::string> list = BuildList();
    return buildIndex >= 0 && buildIndex < std::ssize(list) ? list[buildIndex] : std::string();
}

Event<std::string>& Scene::Loaded() { return Engine::Get<Scene>()._loaded; }
Event<std::string>& Scene::Unloaded() { return Engine::Get<Scene>()._unloaded; }
const Event<>& Scene::LateUpdateStarts() { return Engine::Get<Scene>()._lateUpdateStarts; }
SceneObject& Scene::Top() { return *Engine::Get<Scene>()._top; }
std::vector<Ref<SceneObject>> Scene::Roots() { return Top().Children(); }
int Scene::ObjectCount() { return CountBelow(Top()); }

Ref<SceneObject> Scene::Find(std::string_view nameOrPath) {
    const std::size_t slash = nameOrPath.find('/');
    // The first name may match at any depth. For "A/B/C" an object named "A" is sought, and "B/C"
    // is looked up below it. If that is not there or inactive, the search goes on to the next "A".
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
    // The pointers are gathered before the first call. An object that a call destroys at once
    // rests in _graveyard, so its components can still be read here and are skipped as dying.
    for (Component* component : Top().ComponentsBelow()) {
        if (!component->_awake || component->_dying || !component->Node().ActiveInHierarchy()) continue;
        Guarded(*component, [&] { call(*component); });
    }
}

void Scene::CleanUp() {
    // Callbacks may doom more while something ends, so this goes round until all three lists are
    // empty. Each list is swapped for an empty one before it is gone through, since callbacks
    // append to the member.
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

// DestroyImmediate detaches the last child, so the count falls until the container is empty,
// children added by callbacks on the way included.
void Scene::TearDown() {
    for (SceneObject* container : {_top.get(), _prototypes.get()}) {
        while (container->ChildCount() > 0) container->_children.back()->DestroyImmediate();
    }
    _doomedComponents.clear();
    _doomedObjects.clear();
    std::exchange(_graveyard, {});
}
