#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/rx/Event.h"
#include "engine/scene/Alarm.h"
#include "engine/scene/Component.h"
#include "engine/scene/TickList.h"

// A scene on its way in. Once it is read, at progress 0.9, it waits until its activation is allowed.
struct SceneLoad {
    std::string name;
    bool allowActivation = true;
    float progress = 0;
    bool isDone = false;
};

// Owns all scene objects and calls their components. A scene is the template "scenes/<name>", the children of whose
// top node become the roots.
class Scene {
public:
    Scene();
    ~Scene();

    // Destroys the roots that are not kept across scenes, then wakes the new ones. Throws DataError for bad content.
    static void Load(const std::string& name);
    // The same over the next frames. A failure is logged, and the load never ends.
    static std::shared_ptr<SceneLoad> LoadAsync(std::string name);
    static const std::string& CurrentName();
    // After a scene's objects woke, and before they start.
    static Event<std::string>& Loaded();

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
    void AdvanceLoad();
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

    std::string _name;
    std::shared_ptr<SceneLoad> _load;
    Event<std::string> _loaded;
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
