/*
 * Records class names on an element in a component made on demand, and applies the colours of a
 * class at the moment it is added. AddClass is the way in; HasClass only reads the recorded names.
 */
#include "tools/tester/UIStyles.h"

#include "engine/core/reflection/Describe.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Helvanta::TesterGUI {

namespace {

// The classes of one element.
class ElementClasses : public Component {
    REFLECTED(ElementClasses);

public:
    std::vector<std::string> names;
};

DESCRIBE(ElementClasses) { type.Base<Component>(); }

void ApplyLook(SceneObject& element, std::string_view name) {
    struct Look {
        std::string_view name, tone;
    };
    static constexpr std::array looks{Look{UIStyles::confirmButton, "green"}, Look{UIStyles::cancelButton, "red"},
                                      Look{UIStyles::onClass, "green"},       Look{UIStyles::offClass, "grey"},
                                      Look{UIStyles::valueCopyClass, "blue"}, Look{UIStyles::subFoldout, ""}};
    const auto look = std::ranges::find(looks, name, &Look::name);
    // A class that is not listed, or is listed with an empty tone such as subFoldout, leaves the
    // image alone.
    if (look != looks.end() && !look->tone.empty()) {
        if (const Ref<Image> image = element.GetComponent<Image>()) image->SetTone(std::string(look->tone));
    }
    if (name == UIStyles::valueDescriptionClass || name == UIStyles::dimText) {
        if (const Ref<Text> text = element.GetComponent<Text>())
            text->SetColor(name == UIStyles::dimText ? UIStyles::dimColor : Color{0.85f, 0.85f, 1, 1});
    }
}

}  // namespace

void UIStyles::AddClass(SceneObject& element, std::string_view name) {
    std::vector<std::string>& names = element.GetOrAddComponent<ElementClasses>()->names;
    // Adding a class again changes nothing, not even the colours. Of two different classes with a
    // tone, the one added last decides.
    if (std::ranges::find(names, name) != names.end()) return;
    names.emplace_back(name);
    ApplyLook(element, name);
}

bool UIStyles::HasClass(const SceneObject& element, std::string_view name) {
    // Uses GetComponent rather than GetOrAddComponent, so asking leaves the element unchanged.
    const Ref<ElementClasses> classes = element.GetComponent<ElementClasses>();
    return classes && std::ranges::find(classes->names, name) != classes->names.end();
}

}  // namespace Helvanta::TesterGUI
