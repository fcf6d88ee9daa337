#pragma once

#include <string>
#include <vector>

#include "engine/markup/Markup.h"
#include "engine/scene/Component.h"

// Turns a template's elements into a tree of prototypes: all objects and components first, then their fields, so that a
// reference may point anywhere in the template.
class TemplateBuilder {
public:
    static Ref<SceneObject> Build(const std::string& path);

private:
    void Make(Element& element, SceneObject& object);
    Component& MakeComponent(const Element& element, SceneObject& object);
    // SceneObject, or the inline component that takes this attribute from its node.
    const ClassType& OwnerOf(const Attribute& attribute);

    struct Filling {
        Object* target;
        SceneObject* object;
        Element element;
    };
    std::vector<Filling> _fillings;
    std::vector<const ClassType*> _inlineTypes;
};
