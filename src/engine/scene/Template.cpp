#include "engine/scene/Template.h"

#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/core/reflection/DeepCopy.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TemplateBuilder.h"

// Makes every object and component first and copies the fields afterwards, so that each Ref finds its target's copy.
class TreeCloner {
public:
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
};

}  // namespace

Ref<SceneObject> CloneAsleep(const SceneObject& original) { return TreeCloner::Clone(original); }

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
