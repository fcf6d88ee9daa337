/*
 * Builds a tree of objects among the prototypes from a markup file, in two passes. Make walks the
 * elements, creates the nodes and components and reads each node's own fields at once, but only
 * queues the components' fields in _fillings. Build reads that queue once the whole tree stands,
 * so that a reference can point to a node written further down. References are looked up from the
 * node that holds them outwards, and a lookup may itself add an inline component to the node it
 * finds.
 */
#include "engine/scene/TemplateBuilder.h"

#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/core/reflection/Describe.h"
#include "engine/core/reflection/TypeRegistry.h"
#include "engine/scene/Scene.h"

namespace {

// The object itself or its first component, whichever is of that type. A node that wrote none of an inline component's
// fields gets one now.
Object* PartOf(SceneObject& object, const std::type_info& type) {
    if (type == typeid(SceneObject)) return &object;
    for (const auto& component : object.Components()) {
        if (component->GetType().ConvertsTo(type)) return component.get();
    }
    // Every component passes for a plain Component, so without this a node that has none would be
    // given an arbitrary inline one.
    if (type == typeid(Component)) return nullptr;
    for (const ClassType* candidate : TypeRegistry::Current().All()) {
        if (candidate->isInline && candidate->ConvertsTo(type)) return object.AddComponent(*candidate).Get();
    }
    return nullptr;
}

// Goes depth first and leaves out `parent` itself. A child that yields a part is not searched
// further; one whose name fits but lacks the part still is.
void CollectByPrefix(SceneObject& parent, std::string_view prefix, const std::type_info& type,
                     std::vector<Object*>& found) {
    for (int i = 0; i < parent.ChildCount(); ++i) {
        SceneObject& child = parent.Child(i);
        if (Object* part = child.Name().starts_with(prefix) ? PartOf(child, type) : nullptr) {
            found.push_back(part);
        } else {
            CollectByPrefix(child, prefix, type, found);
        }
    }
}

// What "Name", "Name/Inner" or "Prefix*" stands for at or below `top`, least deep first.
std::vector<Object*> FindBelow(SceneObject& top, bool includeTop, std::string_view path, const std::type_info& type) {
    const std::size_t slash = path.find('/');
    const std::string_view name = path.substr(0, slash);
    std::vector<Object*> found;
    if (name.ends_with('*')) {
        CollectByPrefix(top, name.substr(0, name.size() - 1), type, found);
        return found;
    }
    // Breadth first, ending at the first match. The queue grows while it is read, so it is walked
    // by index: push_back may invalidate iterators.
    std::vector<SceneObject*> queue{&top};
    for (std::size_t next = 0; next < queue.size() && found.empty(); ++next) {
        SceneObject& object = *queue[next];
        for (int i = 0; i < object.ChildCount(); ++i) queue.push_back(&object.Child(i));
        if (object.Name() != name || (next == 0 && !includeTop)) continue;
        // For "Arm/Hand", Hand must lie strictly below an Arm; an Arm without one is passed over
        // and the search goes on.
        if (slash != path.npos) {
            found = FindBelow(object, false, path.substr(slash + 1), type);
        } else if (Object* part = PartOf(object, type)) {
            found.push_back(part);
        }
    }
    return found;
}

std::vector<Object*> FindFrom(SceneObject& origin, std::string_view reference, const std::type_info& type) {
    if (reference == "#" || reference == "#..") {
        SceneObject* object = reference == "#" ? &origin : origin.RawParent();
        Object* part = object ? PartOf(*object, type) : nullptr;
        return part ? std::vector{part} : std::vector<Object*>();
    }
    // Widens by one parent at a time, so the nearest match wins. RawParent is null at the
    // template's top, which keeps the search inside the template.
    for (SceneObject* scope = &origin; scope; scope = scope->RawParent()) {
        if (auto found = FindBelow(*scope, true, reference.substr(1), type); !found.empty()) return found;
    }
    return {};
}

// Only what stands before the first dot names the field: "size.x" asks for "size".
bool Takes(const ClassType& type, const Attribute& attribute) {
    return type.FindField(std::string_view(attribute.name).substr(0, attribute.name.find('.'))) != nullptr;
}

}  // namespace

Ref<SceneObject> TemplateBuilder::Build(const std::string& path) {
    Element top = LoadMarkup(path);
    if (top.name != "node") top.place.Fail(fmt::format("expected <node>, found <{}>", top.name));

    // "ui/Button" names the root Button; without a slash, npos + 1 wraps to 0 and the whole path
    // is the name.
    const Ref<SceneObject> root = &Engine::Get<Scene>()._prototypes->AddSilentChild(path.substr(path.rfind('/') + 1));
    try {
        TemplateBuilder builder;
        builder.Make(top, *root);
        for (const Filling& filling : builder._fillings) {
            const auto [address, type] = TargetOf(filling.target);
            ReadMarkup(*type, address, filling.element, [&](std::string_view reference, const std::type_info& wanted) {
                return FindFrom(*filling.object, reference, wanted);
            });
        }
    } catch (...) {
        // Takes the half-built tree out of the prototypes. LoadPrototype's entry stays empty, so
        // the next use tries again.
        root->DestroyImmediate();
        throw;
    }
    return root;
}

void TemplateBuilder::Make(Element& element, SceneObject& object) {
    // A node's own fields hold no references, and names must be known before any reference is looked up.
    Element own{.name = element.name, .place = element.place};
    std::map<std::string, Element> inlined;
    for (Attribute& attribute : element.attributes) {
        const ClassType& owner = OwnerOf(attribute);
        (owner.isInline ? inlined[owner.FullName()] : own).attributes.push_back(std::move(attribute));
    }
    ReadMarkup(SceneObject::StaticType(), &object, own);

    const std::size_t first = _fillings.size();
    for (Element& child : element.children) {
        // Capitals sort before small letters, so a capitalised name is a component and the rest
        // waits for the last loop.
        if (child.name[0] > 'Z') continue;
        _fillings.push_back({&MakeComponent(child, object), &object, std::move(child)});
        // The element has been moved from, so its name is set explicitly to empty, which the last
        // loop skips.
        child.name = "";
    }
    for (auto& [name, fields] : inlined) {
        Component* component = object.GetComponent(*TypeRegistry::Current().Find(name)).Get();
        fields.name = name;
        fields.place = element.place;
        // Goes ahead of the fillings of this node's component elements. If one of those is the
        // same component, its own element is read after the inline attributes.
        _fillings.insert(_fillings.begin() + static_cast<std::ptrdiff_t>(first),
                         {component ? component : &MakeComponent(fields, object), &object, std::move(fields)});
    }

    for (Element& child : element.children) {
        if (child.name.empty()) continue;
        if (child.name != "node")
            child.place.Fail(fmt::format("<{}> is neither a node nor part of the kit", child.name));
        SceneObject& made = object.AddSilentChild("node");
        // Copied before Make reads the child's fields, so that whatever the child writes comes
        // later.
        made._layer = object._layer;
        Make(child, made);
    }
}

Component& TemplateBuilder::MakeComponent(const Element& element, SceneObject& object) {
    try {
        const ClassType& type = TypeRegistry::Current().Require(element.name, typeid(Component));
        return object.AddSilentComponent(std::unique_ptr<Component>(static_cast<Component*>(type.Create().release())));
    } catch (const DataError& error) {
        element.place.Fail(error.what());
    }
}

// The node's own fields come first, then the inline types in registry order; the first that has
// the field gets the attribute.
const ClassType& TemplateBuilder::OwnerOf(const Attribute& attribute) {
    if (Takes(SceneObject::StaticType(), attribute)) return SceneObject::StaticType();
    if (_inlineTypes.empty())
        std::ranges::copy_if(TypeRegistry::Current().All(), std::back_inserter(_inlineTypes), &ClassType::isInline);
    for (const ClassType* type : _inlineTypes) {
        if (Takes(*type, attribute)) return *type;
    }
    attribute.place.Fail(fmt::format("{}: a node has no such field", attribute.name));
}
