#include "sdk/core/json/PropertyTree.h"

#include <fmt/format.h>

#include "engine/core/reflection/Describe.h"
#include "sdk/core/json/JsonUtility.h"
#include "sdk/core/log/Log.h"
#include "sdk/core/system/Exceptions.h"

namespace Helvanta {
namespace {

struct Path {
    std::string_view first;
    std::string_view rest;
};

std::optional<Path> SplitPath(std::string_view key) {
    const std::size_t slash = key.find('/');
    if (slash == key.npos) return {};
    return Path{key.substr(0, slash), key.substr(slash + 1)};
}

}  // namespace

// It has no fields: the SDK's serializer knows this class and writes its entries.
DESCRIBE(PropertyTree) {}

JsonObjectType JsonProperty::TypeOfBareText(std::string_view text) {
    if (text == "true" || text == "false") return JsonObjectType::Boolean;
    if (text == "null") return JsonObjectType::Null;
    return JsonUtility::IsValidJsonNumber(text) ? JsonObjectType::Number : JsonObjectType::String;
}

PropertyTree& PropertyTree::operator=(const PropertyTree& other) {
    _properties = other._properties;
    _propertyTrees = other._propertyTrees;
    HasSequentialLayout = other.HasSequentialLayout;
    return *this;
}

std::vector<PropertyTree::Entry> PropertyTree::Entries() const {
    std::vector<Entry> entries;
    for (auto& [key, leaf] : _properties.Entries()) entries.push_back({std::move(key), leaf, nullptr});
    for (auto& [key, child] : _propertyTrees.Entries()) entries.push_back({std::move(key), nullptr, child});
    return entries;
}

std::vector<PropertyTree::Entry> PropertyTree::EntriesByIndex() const {
    std::vector<Entry> entries = Entries();
    std::ranges::stable_sort(entries, {},
                             [](const Entry& entry) { return NumberFormat::TryParseULong(entry.key).value_or(-1); });
    return entries;
}

PropertyTree::Leaf PropertyTree::GetProperty(std::string_view key) const {
    if (Leaf direct = _properties.Find(key)) return direct;
    const auto path = SplitPath(key);
    const Child child = path ? _propertyTrees.Find(path->first) : nullptr;
    return child ? child->GetProperty(path->rest) : nullptr;
}

PropertyTree::Child PropertyTree::FindPropertyTree(std::string_view key) const {
    if (Child direct = _propertyTrees.Find(key)) return direct;
    const auto path = SplitPath(key);
    const Child child = path ? _propertyTrees.Find(path->first) : nullptr;
    return child ? child->FindPropertyTree(path->rest) : nullptr;
}

PropertyTree::Child PropertyTree::GetPropertyTree(std::string_view key) const {
    Child found = FindPropertyTree(key);
    if (!found && SplitPath(key) && !FindPropertyTree(key.substr(0, key.rfind('/'))))
        Log::WarningFormat("Requested path {0} cannot be resolved in property tree ", key);
    return found;
}

PropertyTree::Leaf PropertyTree::GetProperty(std::string_view key, std::string defaultValue) {
    if (Leaf found = GetProperty(key)) return found;
    const auto path = SplitPath(key);
    if (!path) return AddProperty(key, std::move(defaultValue));
    const Child child = GetOrAddPropertyTree(path->first);
    return child ? child->GetProperty(path->rest, std::move(defaultValue)) : nullptr;
}

PropertyTree::Child PropertyTree::GetOrAddPropertyTree(std::string_view key) {
    if (Child found = FindPropertyTree(key)) return found;
    const auto path = SplitPath(key);
    if (!path) return AddPropertyTree(key, std::make_shared<PropertyTree>());
    const Child child = GetOrAddPropertyTree(path->first);
    return child ? child->GetOrAddPropertyTree(path->rest) : nullptr;
}

PropertyTree::Leaf PropertyTree::AddProperty(std::string_view key, std::string value) {
    return AddProperty(key, std::make_shared<JsonProperty>(std::move(value)));
}

PropertyTree::Leaf PropertyTree::AddProperty(std::string_view key, Leaf property) {
    if (HasDirectKey(key)) {
        Exceptions::Throw(std::invalid_argument(
            fmt::format("A property with the same key '{}' already exists in the property tree. Consider using "
                        "AddOrUpdateProperty method if you want different behaviour.",
                        key)));
        return nullptr;
    }
    _properties.Add(key, property);
    Changed();
    return property;
}

PropertyTree::Leaf PropertyTree::AddOrUpdateProperty(std::string_view key, std::string value) {
    const Leaf property = _properties.Find(key);
    if (!property) return AddProperty(key, std::move(value));
    property->SetValue(std::move(value));
    Changed();
    return property;
}

PropertyTree::Child PropertyTree::AddPropertyTree(std::string_view key, Child tree) {
    if (HasDirectKey(key)) {
        Exceptions::Throw(std::invalid_argument(
            fmt::format("A property tree with the same key '{}' already exists in the property tree.", key)));
        return nullptr;
    }
    _propertyTrees.Add(key, tree);
    Changed();
    return tree;
}

bool PropertyTree::RemoveProperty(std::string_view key) {
    if (!_properties.Remove(key)) return false;
    Changed();
    return true;
}

bool PropertyTree::RemovePropertyTree(std::string_view key) {
    if (!_propertyTrees.Remove(key)) return false;
    Changed();
    return true;
}

void PropertyTree::Update(const PropertyTree& patch) {
    _disableEvents = true;
    for (const auto& [key, patchChild] : patch._propertyTrees.Entries()) {
        if (const Child own = FindPropertyTree(key)) {
            own->Update(*patchChild);
        } else {
            RemoveProperty(key);
            AddPropertyTree(key, patchChild);
        }
    }

    std::vector<std::pair<Leaf, std::string>> changed;
    for (const auto& [key, patchLeaf] : patch._properties.Entries()) {
        if (ContainsPropertyTreeKey(key) && patchLeaf->Value() != "null") {
            Log::Warning("The change from PropertyTree to Property is not supported for values other than 'null'!");
        } else if (const Leaf own = GetProperty(key)) {
            std::string previous = own->Value();
            own->ObjectType = patchLeaf->ObjectType;
            if (own->Update(patchLeaf->Value())) changed.emplace_back(own, std::move(previous));
        } else {
            RemovePropertyTree(key);
            AddProperty(key, patchLeaf);
        }
    }

    _disableEvents = false;
    for (const auto& [leaf, previous] : changed) leaf->SendUpdateEvent(previous);
    OnObjectChanged();
}

void PropertyTree::Changed() {
    if (!_disableEvents) OnObjectChanged();
}

}  // namespace Helvanta
