#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/rx/Event.h"
#include "engine/scene/Alarm.h"
#include "engine/scene/Component.h"
#include "engine/scene/TickList.h"

// Whether a scene replaces those that are loaded, all but what is kept across scenes, or comes in beside them.
enum class LoadSceneMode { Single, Additive };

// A scene on its way in or out. A load, once read at progress 0.9, waits until its activation is allowed.
struct SceneLoad {
    std::string name;
    bool allowActivation = true;
    float progress = 0;
    bool isDone = false;
    LoadSceneMode mode = LoadSceneMode::Single;
    // The id of the scene that goes, for an unload; 0 for a load.
    std::uint64_t unloads = 0;
};

// One of the scenes that are loaded, as it was when asked for. It stays safe to hold after the scene went.
struct SceneHandle {
    std::uint64_t id = 0;
    std::string name;
    // Its place in content/scenes/build.json, or -1.
    int buildIndex = -1;

    bool IsValid() const { return id != 0; }
    bool IsLoaded() const;
    bool operator==(const SceneHandle& other) const { return id == other.id; }
};

// Owns all scene objects and calls their components. A scene is the template "scenes/<name>", the children of whose
// top node become the roots.
class Scene {
public:
    Scene();
    ~Scene();

    // Single destroys the roots that are not kept across scenes, then wakes the new ones; Additive only wakes the new
    // ones. Throws DataError for bad content.
    static void Load(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    // The same over the next frames. A failure is logged, and the load never ends. Operations run one after the
    // other, in the order they were asked for.
    static std::shared_ptr<SceneLoad> LoadAsync(std::string name, LoadSceneMode mode = LoadSceneMode::Single);
    // Null when the build list has no scene at that index.
    static std::shared_ptr<SceneLoad> LoadAsync(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    // Destroys the roots that the scene brought, over the next frame; the active scene's also take what was made at
    // run time outside any root. Null unless the scene is loaded and another one is too: one always stays.
    static std::shared_ptr<SceneLoad> UnloadAsync(std::string_view name);
    static std::shared_ptr<SceneLoad> UnloadAsync(int buildIndex);
    static std::shared_ptr<SceneLoad> UnloadAsync(const SceneHandle& scene);

    // The name of the active scene: the one loaded last as Single, or, once that one went, the earliest still loaded.
    static const std::string& CurrentName();
    static SceneHandle ActiveScene();
    // In the order they came.
    static std::vector<SceneHandle> LoadedScenes();
    static bool IsLoaded(std::string_view name);
    // The build list: the scene names of content/scenes/build.json, by index. Any scene loads by name, listed or not.
    static int BuildIndexOf(std::string_view name);
    static std::string NameOfBuildIndex(int buildIndex);
    // After a scene's objects woke, and before they start.
    static Event<std::string>& Loaded();
    // After a scene's own roots went: those that a Single load replaced once the new one has woken.
    static Event<std::string>& Unloaded();

    static std::vector<Ref<SceneObject>> Roots();
    // The first active object with that name, or at the end of that "Parent/Child" path.
    static Ref<SceneObject> Find(std::string_view nameOrPath);
    template <class T>
    static std::vector<Ref<T>> FindAll(bool includeInactive = false) {
        return Top().GetComponentsInChildren<T>(includeInactive);
    }
    template <class T>
    static Ref<T> FindFirst(bool includeInactive = false) {
        return Top().GetComponentInChildren<T>(includeInactive);
    }
    // Without prototypes.
    static int ObjectCount();
    // Each frame after the components made in it have started, just before LateUpdate: where what wakes those that
    // sleep (see Component::Sleep) looks once for all of them at what they would read.
    static const Event<>& LateUpdateStarts();

    // For the main loop: these tell the components.
    static void NotifyPause(bool paused);
    static void NotifyQuit();

private:
    friend class Component;
    friend class SceneObject;
    friend class TemplateBuilder;
    friend class TreeCloner;

    // The hidden parent of all roots.
    static SceneObject& Top();
    static void Broadcast(const std::function<void(Component&)>& call);
    struct LoadedScene {
        SceneHandle handle;
        std::vector<Ref<SceneObject>> roots;
    };

    void AdvanceLoad();
    static std::shared_ptr<SceneLoad> Enqueue(std::shared_ptr<SceneLoad> operation);
    void Unload(std::uint64_t id);
    bool IsKept(const Ref<SceneObject>& root) const;
    std::uint64_t NextTickOrder() { return ++_tickOrders; }
    void CleanUp();
    void TearDown();

    std::unique_ptr<SceneObject> _top;
    // The hidden, inactive parent of all templates and of trees being built.
    std::unique_ptr<SceneObject> _prototypes;
    std::vector<Ref<SceneObject>> _kept;
    std::array<TickList, 4> _ticks;
    std::uint64_t _tickOrders = 0;
    // See SceneObject::WakeOnChange.
    std::unordered_map<const SceneObject*, Alarm> _wakeOnChange;

    // The first is the active one.
    std::vector<LoadedScene> _scenes;
    std::uint64_t _sceneIds = 0;
    std::deque<std::shared_ptr<SceneLoad>> _operations;
    Event<std::string> _loaded;
    Event<std::string> _unloaded;
    Event<> _lateUpdateStarts;

    std::vector<Ref<SceneObject>> _doomedObjects;
    std::vector<Ref<Component>> _doomedComponents;
    std::vector<std::unique_ptr<Object>> _graveyard;
    // How often objects died; see SceneObject::Deaths.
    std::uint64_t _deaths = 0;
    // How often objects changed layer; see SceneObject::LayerChanges.
    std::uint64_t _layerChanges = 0;
    // See SceneObject::Watch. Mark 0 stands for none.
    std::vector<std::uint64_t> _marks{1};
    std::vector<unsigned> _markWatchers{0};
    std::vector<unsigned> _freeMarks;
    DisposableGroup _frame;
};
