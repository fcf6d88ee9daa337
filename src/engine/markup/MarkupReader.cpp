#include <fmt/format.h>

#include "engine/core/Object.h"
#include "engine/core/Strings.h"
#include "engine/core/reflection/Assign.h"
#include "engine/markup/Markup.h"

namespace {

// A failure that names its place already.
class PlacedError : public DataError {
public:
    using DataError::DataError;
};

void At(const SourcePlace& place, const std::string& what, const std::function<void()>& read) {
    try {
        read();
    } catch (const PlacedError&) {
        throw;
    } catch (const DataError& error) {
        throw PlacedError(fmt::format("{}:{}: {}: {}", place.file ? *place.file : "", place.line, what, error.what()));
    }
}

std::vector<std::string> ListItems(std::string_view text) {
    std::vector<std::string> items = Strings::Split(text, text.find(';') == text.npos ? ' ' : ';');
    for (std::string& item : items) item = std::string(Strings::Trim(item));
    std::erase(items, "");
    return items;
}

const Field& RequireField(const ClassType& type, std::string_view name) {
    const Field* field = type.FindField(name);
    if (!field) throw DataError(type.Name() + " has no such field");
    return *field;
}

Element Without(Element element, std::string_view attribute) {
    std::erase_if(element.attributes, [&](const Attribute& each) { return each.name == attribute; });
    return element;
}

class MarkupReader {
public:
    explicit MarkupReader(const ReferenceFinder& references) : _references(references) {}

    void ReadElement(const Type& type, void* value, const Element& element) {
        if (const auto* described = type.As<ClassType>()) {
            ReadFields(*described, value, element);
        } else if (const auto* pointer = type.As<PointerType>()) {
            const bool named = pointer->declaredInfo && element.Find("type");
            const auto [address, target] = EmplaceNamed(*pointer, value, named ? element.Get("type") : "");
            ReadElement(*target, address, named ? Without(element, "type") : element);
        } else if (const auto* wrapper = type.As<WrapperType>()) {
            wrapper->write(value, [&](void* inner) { ReadElement(wrapper->inner(), inner, element); });
        } else if (const auto* map = type.As<MapType>()) {
            ReadEntries(*map, value, element);
        } else if (const auto* list = type.As<ListType>(); list && !element.children.empty()) {
            std::vector<const Element*> items;
            for (const Element& child : element.children) items.push_back(&child);
            ReadItems(*list, value, items);
        } else if (const Element rest = Without(element, "value"); !rest.attributes.empty() || !rest.children.empty()) {
            throw DataError("expected only a value");
        } else {
            ReadText(type, value, element.Get("value", element.text));
        }
    }

private:
    void ReadFields(const ClassType& type, void* instance, const Element& element) {
        for (const Attribute& attribute : element.attributes) {
            At(attribute.place, attribute.name,
               [&] { ReadAttribute(type, instance, attribute.name, attribute.value); });
        }
        const auto catchAll =
            std::ranges::find_if(type.Fields(), [](const Field& field) { return field.flags & Field::Children; });
        std::vector<const Element*> items;
        for (const Element& child : element.children) {
            // Classes start with a capital, so <Color> is an item even where there is a field "color".
            const bool namesField = child.name[0] > 'Z' && type.FindField(child.name);
            if (catchAll != type.Fields().end() && !namesField) {
                items.push_back(&child);
                continue;
            }
            At(child.place, child.name, [&] {
                const Field& field = RequireField(type, child.name);
                field.Write(instance, [&](void* value) { ReadElement(field.type(), value, child); });
            });
        }
        if (!items.empty())
            catchAll->Write(instance, [&](void* list) { ReadItems(*catchAll->type().As<ListType>(), list, items); });
        RunAfterLoad(type, instance);
    }

    void ReadAttribute(const ClassType& type, void* instance, std::string_view name, const std::string& text) {
        const std::size_t dot = name.find('.');
        const Field& field = RequireField(type, name.substr(0, dot));
        field.Write(instance, [&](void* value) {
            if (dot == name.npos) return ReadText(field.type(), value, text);
            PointerType::Target record{value, &field.type()};
            if (const auto* pointer = field.type().As<PointerType>()) {
                record = pointer->get(value).address ? pointer->get(value) : EmplaceNamed(*pointer, value, "");
            }
            if (!record.type->As<ClassType>()) throw DataError("it has no fields");
            ReadAttribute(*record.type->As<ClassType>(), record.address, name.substr(dot + 1), text);
        });
    }

    void ReadItems(const ListType& type, void* list, const std::vector<const Element*>& items) {
        auto next = items.begin();
        type.fill(list, items.size(), [&](void* value) {
            const Element& item = **next++;
            At(item.place, item.name, [&] {
                const auto* pointer = type.element().As<PointerType>();
                if (!pointer || !pointer->declaredInfo || item.name == "item")
                    return ReadElement(type.element(), value, item);
                const auto [address, target] = EmplaceNamed(*pointer, value, item.name);
                ReadElement(*target, address, item);
            });
        });
    }

    void ReadEntries(const MapType& type, void* map, const Element& element) {
        type.clear(map);
        for (const Element& entry : element.children) {
            At(entry.place, entry.name, [&] {
                if (!entry.Find("key")) throw DataError("its key is missing");
                type.insert(
                    map, [&](void* key) { ReadText(type.key(), key, entry.Get("key")); },
                    [&](void* value) { ReadElement(type.value(), value, Without(entry, "key")); });
            });
        }
    }

    void ReadText(const Type& type, void* value, const std::string& text) {
        if (const auto* reference = type.As<ReferenceType>()) {
            reference->set(value, text.empty() ? nullptr : Find(*reference, text).front());
        } else if (const auto* list = type.As<ListType>()) {
            ReadTextList(*list, value, text);
        } else if (const auto* wrapper = type.As<WrapperType>()) {
            wrapper->write(value, [&](void* inner) { ReadText(wrapper->inner(), inner, text); });
        } else if (const auto* pointer = type.As<PointerType>(); pointer && pointer->declaredInfo) {
            EmplaceNamed(*pointer, value, text);
        } else {
            AssignScalar(type, value, text);
        }
    }

    void ReadTextList(const ListType& type, void* list, const std::string& text) {
        const std::vector<std::string> items = ListItems(text);
        std::size_t next = 0;
        const auto* reference = type.element().As<ReferenceType>();
        if (!reference)
            return type.fill(list, items.size(), [&](void* value) { ReadText(type.element(), value, items[next++]); });

        std::vector<Object*> targets;
        for (const std::string& item : items) std::ranges::copy(Find(*reference, item), std::back_inserter(targets));
        type.fill(list, targets.size(), [&](void* value) { reference->set(value, targets[next++]); });
    }

    std::vector<Object*> Find(const ReferenceType& type, const std::string& text) {
        if (!text.starts_with('#')) throw DataError(fmt::format("expected \"#Name\", found \"{}\"", text));
        std::vector<Object*> found = _references ? _references(text, *type.target) : std::vector<Object*>();
        if (found.empty()) throw DataError(fmt::format("there is no \"{}\" with a {}", text, NameOfType(*type.target)));
        return found;
    }

    const ReferenceFinder& _references;
};

}  // namespace

void ReadMarkup(const Type& type, void* value, const Element& element, const ReferenceFinder& references) {
    At(element.place, element.name, [&] { MarkupReader(references).ReadElement(type, value, element); });
}
