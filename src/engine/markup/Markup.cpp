#include "engine/markup/Markup.h"

#include <fmt/format.h>

#include <pugixml.hpp>

#include "engine/core/Content.h"
#include "engine/core/Engine.h"
#include "engine/core/Strings.h"
#include "engine/core/reflection/TypeRegistry.h"
#include "engine/markup/Expression.h"

namespace {

constexpr int MaximumIncludeDepth = 32;
constexpr std::int64_t MaximumRepeats = 10000;

using Elements = std::vector<Element>;

bool IsComponent(const Element& element) { return element.name[0] >= 'A' && element.name[0] <= 'Z'; }

std::vector<std::string> Words(std::string_view text) {
    std::vector<std::string> words = Strings::Split(text, ' ');
    std::erase(words, "");
    return words;
}

// A file as it was written, with nothing worked out.
class XmlReader {
public:
    static Element Read(const std::string& file) {
        XmlReader reader(file);
        pugi::xml_document document;
        const pugi::xml_parse_result result = document.load_buffer(reader._text.data(), reader._text.size());
        if (!result) reader.PlaceOf(result.offset).Fail(result.description());
        return reader.Convert(document.document_element());
    }

private:
    explicit XmlReader(const std::string& file)
        : _text(Content::Read(file)), _place{std::make_shared<std::string>(file), 1} {}

    // Offsets are asked for in rising order.
    SourcePlace PlaceOf(std::ptrdiff_t offset) {
        for (; _counted < offset && _counted < std::ssize(_text); ++_counted) _place.line += _text[_counted] == '\n';
        return _place;
    }

    Element Convert(pugi::xml_node node) {
        Element element{.name = node.name(), .text = node.child_value(), .place = PlaceOf(node.offset_debug())};
        for (const pugi::xml_attribute attribute : node.attributes()) {
            const SourcePlace place = PlaceOf(node.offset_debug() + (attribute.name() - node.name()));
            element.attributes.push_back({attribute.name(), attribute.value(), place});
        }
        for (const pugi::xml_node child : node.children()) {
            if (child.type() == pugi::node_element) element.children.push_back(Convert(child));
        }
        return element;
    }

    std::string _text;
    SourcePlace _place;
    std::ptrdiff_t _counted = 0;
};

std::string ValueOf(const Attribute& attribute, const Variables& variables) {
    try {
        return Substitute(attribute.value, variables);
    } catch (const DataError& error) {
        attribute.place.Fail(fmt::format("{}: {}", attribute.name, error.what()));
    }
}

void Let(const Element& element, Variables& variables) {
    for (const Attribute& attribute : element.attributes)
        variables.values[attribute.name] = ValueOf(attribute, variables);
}

std::string Take(Element& element, std::string_view name) {
    std::string value = element.Get(name);
    std::erase_if(element.attributes, [&](const Attribute& attribute) { return attribute.name == name; });
    return value;
}

// The files read so far, and the styles and constants that all of them share.
class Library {
public:
    Library() {
        for (const std::string& file : Content::List("styles", ".xml")) {
            for (Element& element : XmlReader::Read(file).children) {
                if (element.name == "let") {
                    Let(element, _constants);
                } else if (element.name != "style") {
                    element.place.Fail("expected <let> or <style>");
                } else if (const std::string name = Take(element, "name"); !_styles.emplace(name, element).second) {
                    element.place.Fail(fmt::format("there is a style \"{}\" already", name));
                }
            }
        }
        for (const std::string& file : Content::List("kit", ".xml")) _kit.insert(std::filesystem::path(file).stem());
    }

    const Variables& Constants() const { return _constants; }
    bool KitHas(const std::string& name) const { return _kit.contains(name); }

    const Element& File(const std::string& path) {
        const auto found = _files.find(path);
        return (found != _files.end() ? found : _files.emplace(path, XmlReader::Read(path + ".xml")).first)->second;
    }

    void Forget(const std::string& path) { _files.erase(path); }

    const Element& Style(const std::string& name, const SourcePlace& place) const {
        const auto found = _styles.find(name);
        if (found == _styles.end()) place.Fail(fmt::format("unknown style \"{}\"", name));
        return found->second;
    }

private:
    Variables _constants;
    std::unordered_map<std::string, Element> _styles;
    std::unordered_map<std::string, Element> _files;
    std::unordered_set<std::string> _kit;
};

// Takes the children meant for this slot out of `children`.
Elements TakeForSlot(Elements& children, const std::string& slot) {
    Elements taken;
    std::erase_if(children, [&](Element& child) {
        if (child.Get("slot") != slot) return false;
        Take(child, "slot");
        taken.push_back(std::move(child));
        return true;
    });
    return taken;
}

void FillSlots(Elements& elements, Elements& children) {
    for (auto element = elements.begin(); element != elements.end();) {
        if (element->name != "slot") {
            FillSlots((element++)->children, children);
            continue;
        }
        Elements filling = TakeForSlot(children, element->Get("name"));
        if (filling.empty()) filling = std::move(element->children);
        element = elements.erase(element);
        element = elements.insert(element, std::move_iterator(filling.begin()), std::move_iterator(filling.end())) +
                  std::ssize(filling);
    }
}

// The one that lies least deep.
Element* FindNode(Element& top, std::string_view path) {
    const std::size_t slash = path.find('/');
    std::vector<Element*> queue{&top};
    for (std::size_t next = 0; next < queue.size(); ++next) {
        for (Element& child : queue[next]->children) {
            if (child.name != "node" && child.name != "slot") continue;
            if (child.name == "node" && child.Get("name") == path.substr(0, slash)) {
                return slash == path.npos ? &child : FindNode(child, path.substr(slash + 1));
            }
            queue.push_back(&child);
        }
    }
    return nullptr;
}

// The component of a node that `component` changes or replaces.
Element* FindCounterpart(Element& node, const Element& component) {
    const ClassType* type = TypeRegistry::Current().Find(component.name);
    for (Element& present : node.children) {
        const ClassType* presentType = IsComponent(present) ? TypeRegistry::Current().Find(present.name) : nullptr;
        if (type && presentType && type->DerivesFrom(*presentType)) return &present;
    }
    return nullptr;
}

// Applies attributes, components and edits to an included element, and gives back the other children.
Elements Amend(Element& target, Element changes) {
    for (Attribute& attribute : changes.attributes) target.Set(std::move(attribute));
    if (target.name != "node") return std::move(changes.children);

    Elements others, added;
    for (Element& child : changes.children) {
        if (child.name == "edit") {
            const std::string name = Take(child, "name");
            Element* inner = FindNode(target, name);
            if (!inner) child.place.Fail(fmt::format("there is no node \"{}\" to edit", name));
            std::ranges::move(Amend(*inner, std::move(child)), std::back_inserter(inner->children));
        } else if (!IsComponent(child) || child.Find("slot")) {
            others.push_back(std::move(child));
        } else if (Element* present = FindCounterpart(target, child)) {
            present->name = child.name;
            std::ranges::move(Amend(*present, std::move(child)), std::back_inserter(present->children));
        } else {
            added.push_back(std::move(child));
        }
    }
    std::ranges::move(added, std::back_inserter(target.children));
    return others;
}

class Expander {
public:
    // What the file comes to for this use of it, whose children are worked out already.
    Elements Include(const std::string& path, Element use, bool amongNodes) {
        if (++_depth > MaximumIncludeDepth) use.place.Fail(fmt::format("{} includes itself", path));
        const Element& file = _library.File(path);
        Variables parameters{&_library.Constants()};
        Elements result;
        if (file.name == "template") {
            for (const Attribute& parameter : file.attributes) {
                parameters.values[parameter.name] =
                    use.Find(parameter.name) ? Take(use, parameter.name) : ValueOf(parameter, parameters);
            }
            ExpandAll(file.children, parameters, amongNodes, result);
        } else {
            Expand(file, parameters, amongNodes, result);
        }
        --_depth;

        if (result.empty()) return result;
        if (result.size() > 1 && !use.attributes.empty()) {
            use.attributes[0].place.Fail(fmt::format("{} has no parameter \"{}\"", path, use.attributes[0].name));
        }
        Elements children = Amend(result[0], std::move(use));
        FillSlots(result, children);
        std::ranges::move(TakeForSlot(children, ""), std::back_inserter(result[0].children));
        if (!children.empty())
            children[0].place.Fail(fmt::format("{} has no slot \"{}\"", path, children[0].Get("slot")));
        return result;
    }

private:
    void ExpandAll(const Elements& sources, const Variables& outer, bool amongNodes, Elements& result) {
        Variables variables{&outer};
        for (const Element& source : sources) Expand(source, variables, amongNodes, result);
    }

    void Expand(const Element& source, Variables& variables, bool amongNodes, Elements& result) {
        if (const Attribute* condition = source.Find("if"); condition && !IsTrue(ValueOf(*condition, variables)))
            return;
        if (source.name == "let") return Let(source, variables);
        if (source.name == "group") return ExpandAll(source.children, variables, amongNodes, result);

        Element element{.name = source.name,
                        .text = ValueOf({"text", source.text, source.place}, variables),
                        .place = source.place};
        SetAttributes(element, source, variables);
        if (source.name == "repeat") return Repeat(element, source.children, variables, amongNodes, result);

        const bool fromKit = amongNodes && _library.KitHas(source.name);
        const bool holdsNodes = amongNodes && (fromKit || source.name == "node" || source.name == "use" ||
                                               source.name == "edit" || source.name == "slot");
        ExpandAll(source.children, variables, holdsNodes, element.children);
        if (!fromKit && source.name != "use") return result.push_back(std::move(element));

        const std::string path = fromKit ? "kit/" + source.name : Take(element, "src");
        try {
            _library.File(path);
        } catch (const DataError& error) {
            source.place.Fail(error.what());
        }
        std::ranges::move(Include(path, std::move(element), amongNodes), std::back_inserter(result));
    }

    void SetAttributes(Element& element, const Element& source, const Variables& variables, int styleDepth = 0) {
        if (const Attribute* styles = source.Find("style")) {
            if (styleDepth > MaximumIncludeDepth) styles->place.Fail("this style is built on itself");
            for (const std::string& name : Words(ValueOf(*styles, variables))) {
                SetAttributes(element, _library.Style(name, styles->place), variables, styleDepth + 1);
            }
        }
        for (const Attribute& attribute : source.attributes) {
            if (attribute.name == "style" || attribute.name == "if") continue;
            std::string value = ValueOf(attribute, variables);
            if (!value.empty() || attribute.value.empty())
                element.Set({attribute.name, std::move(value), attribute.place});
        }
    }

    void Repeat(const Element& loop, const Elements& body, const Variables& outer, bool amongNodes, Elements& result) {
        std::vector<std::string> values = Words(loop.Get("in"));
        try {
            const std::int64_t count = ScalarToInteger(loop.Get("count", "0"), INT64_MIN, MaximumRepeats);
            for (std::int64_t i = 0; i < count; ++i) values.push_back(std::to_string(i));
        } catch (const DataError& error) {
            loop.place.Fail(fmt::format("count: {}", error.what()));
        }
        for (std::size_t i = 0; i < values.size(); ++i) {
            Variables variables{&outer, {{loop.Get("as", "i"), values[i]}}};
            if (loop.Find("index")) variables.values[loop.Get("index")] = std::to_string(i);
            ExpandAll(body, variables, amongNodes, result);
        }
    }

    Library& _library = Engine::Get<Library>();
    int _depth = 0;
};

}  // namespace

void SourcePlace::Fail(std::string_view message) const {
    throw DataError(file ? fmt::format("{}:{}: {}", *file, line, message) : std::string(message));
}

const Attribute* Element::Find(std::string_view attribute) const {
    for (const Attribute& each : attributes) {
        if (each.name == attribute) return &each;
    }
    return nullptr;
}

std::string Element::Get(std::string_view attribute, std::string_view fallback) const {
    const Attribute* found = Find(attribute);
    return found ? found->value : std::string(fallback);
}

// It goes last, so that it also wins over a shorthand for the same thing.
void Element::Set(Attribute attribute) {
    if (const Attribute* present = Find(attribute.name))
        attributes.erase(attributes.begin() + (present - attributes.data()));
    attributes.push_back(std::move(attribute));
}

Element LoadMarkup(const std::string& path) {
    Elements elements = Expander().Include(path, {}, true);
    if (elements.size() != 1)
        throw DataError(fmt::format("{}.xml: expected one top element, found {}", path, elements.size()));
    return std::move(elements[0]);
}

void ForgetMarkup(const std::string& path) {
    if (auto* library = Engine::Find<Library>()) library->Forget(path);
}
