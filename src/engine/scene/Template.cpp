#include "engine/scene/Template.h"

#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/core/reflection/DeepCopy.h"
#include "engine/markup/Markup.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TemplateBuilder.h"

// Makes every object and component first and copies the fields afterwards, so that each Ref finds its target's copy.
class TreeCloner {
public:
    // The top node of the tree among the prototypes that the object is part of; null outside them.
    static const SceneObject* TopAmongPrototypes(const SceneObject& object) {
        const SceneObject* at = &object;
        while (at->_parent && at->_parent->_parent) at = at->_parent;
        return at->_parent == Engine::Get<Scene>()._prototypes.get() ? at : nullptr;
    }

    static Ref<SceneObject> Clone(const SceneObject& original) {
        TreeCloner cloner;
        SceneObject& copy = Engine::Get<Scene>()._prototypes->AddSilentChild({});
        cloner.Mirror(original, copy);
        for (const auto& [from, to] : cloner._components) {
            const auto [address, type] = TargetOf(from);
            cloner._copier.Copy(*type, TargetOf(to).address, address);
        }
        cloner._copier.Finish();
        return &copy;
    }

private:
    void Mirror(const SceneObject& from, SceneObject& to) {
        _copier.Pair(from, to);
        to._name = from._name;
        to._tag = from._tag;
        to._layer = from._layer;
        to._activeSelf = from._activeSelf;
        to._position = from._position;
        to._rotation = from._rotation;
        to._scale = from._scale;
        for (const auto& component : from._components) {
            Component& copy = to.AddSilentComponent(
                std::unique_ptr<Component>(static_cast<Component*>(component->GetType().Create().release())));
            _copier.Pair(*component, copy);
            _components.emplace_back(component.get(), &copy);
        }
        for (const auto& child : from._children) Mirror(*child, to.AddSilentChild({}));
    }

    Copier _copier;
    std::vector<std::pair<const Component*, Component*>> _components;
};

namespace {

struct Prototypes {
    std::unordered_map<std::string, Ref<SceneObject>> byPath;
    // By the life id of each prototype that a holder has taken: its path, and how many holders keep it.
    struct Held {
        std::string path;
        int holders = 0;
    };
    std::unordered_map<std::uint64_t, Held> held;
    PrototypeHolds* recording = nullptr;
};

// The path of a built prototype, by its top node.
const std::string* PathOf(const SceneObject& top) {
    for (const auto& [path, prototype] : Engine::Get<Prototypes>().byPath) {
        if (prototype.Get() == &top) return &path;
    }
    return nullptr;
}

void LetGo(std::uint64_t id) {
    Prototypes& prototypes = Engine::Get<Prototypes>();
    const auto held = prototypes.held.find(id);
    if (held == prototypes.held.end() || --held->second.holders > 0) return;
    const std::string path = std::move(held->second.path);
    prototypes.held.erase(held);
    const auto built = prototypes.byPath.find(path);
    if (built == prototypes.byPath.end() || built->second.GetLife().Id() != id) return;
    // Copies made from it in this frame still find it: it goes at the end of the frame.
    if (built->second) built->second->Destroy();
    prototypes.byPath.erase(built);
    ForgetMarkup(path);
}

}  // namespace

PrototypeHolds::Scope::Scope(PrototypeHolds* holds)
    : _previous(std::exchange(Engine::Get<Prototypes>().recording, holds)) {}

PrototypeHolds::Scope::~Scope() {
    if (auto* prototypes = Engine::Find<Prototypes>()) prototypes->recording = _previous;
}

void PrototypeHolds::Hold(const SceneObject& object) {
    const SceneObject* top = TreeCloner::TopAmongPrototypes(object);
    if (!top) return;
    const std::uint64_t id = top->GetLife().Id();
    if (std::ranges::find(_held, id) != _held.end()) return;
    Prototypes& prototypes = Engine::Get<Prototypes>();
    auto held = prototypes.held.find(id);
    if (held == prototypes.held.end()) {
        // A tree being copied lies among the prototypes too, but has no path.
        const std::string* path = PathOf(*top);
        if (!path) return;
        held = prototypes.held.emplace(id, Prototypes::Held{*path}).first;
    }
    ++held->second.holders;
    _held.push_back(id);
}

void PrototypeHolds::Clear() {
    // At shutdown the scene takes all prototypes with it.
    if (!Engine::Exists() || Engine::IsShuttingDown() || !Engine::Find<Prototypes>()) return _held.clear();
    for (const std::uint64_t id : std::exchange(_held, {})) LetGo(id);
}

void NotePrototypeUse(const SceneObject& original) {
    if (PrototypeHolds* holds = Engine::Get<Prototypes>().recording) holds->Hold(original);
}

Ref<SceneObject> CloneAsleep(const SceneObject& original) {
    NotePrototypeUse(original);
    return TreeCloner::Clone(original);
}

Ref<SceneObject> Clone(const SceneObject& original, const Ref<SceneObject>& parent) {
    const Ref<SceneObject> copy = CloneAsleep(original);
    copy->SetParent(parent);
    return copy;
}

Component& Counterpart(const Component& original, const SceneObject& copy) {
    const auto siblings = original.Node().Components();
    return *copy.Components()[std::ranges::find(siblings, &original, &std::unique_ptr<Component>::get) -
                              siblings.begin()];
}

SceneObject& LoadPrototype(const std::string& path) {
    Ref<SceneObject>& prototype = Engine::Get<Prototypes>().byPath[path];
    if (!prototype) prototype = TemplateBuilder::Build(path);
    return *prototype;
}

void ThrowTemplateLacks(const std::string& path, const std::type_info& component) {
    throw DataError(fmt::format("{}.xml: the top node has no {}", path, NameOfType(component)));
}
