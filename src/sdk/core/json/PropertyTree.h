#pragma once

#include "engine/core/Object.h"
#include "sdk/core/collections/SmartProperty.h"
#include "sdk/core/json/SlotMap.h"

namespace Helvanta {

enum class JsonObjectType { String, Object, Number, Boolean, Array, Null };

// A leaf of a PropertyTree: a text, and the kind of JSON value it stands for.
class JsonProperty final : public SmartProperty<std::string> {
public:
    explicit JsonProperty(std::string text, JsonObjectType type = JsonObjectType::String)
        : SmartProperty(std::move(text)), ObjectType(type) {}

    static std::shared_ptr<JsonProperty> Null() { return std::make_shared<JsonProperty>("null", JsonObjectType::Null); }
    // The kind of a text that stands without quotes; String if it could not.
    static JsonObjectType TypeOfBareText(std::string_view text);

    bool EnquoteValue() const { return ObjectType == JsonObjectType::String; }

    JsonObjectType ObjectType;
};

// Texts and nested trees under keys: the form in which the SDK holds its configuration and documents. A JSON array is
// a tree with the keys "0", "1" and so on. Lookups also take paths ("a/b/c"); leaves and children are shared, not
// copied.
class PropertyTree {
    REFLECTED_RECORD(PropertyTree);

    using Leaf = std::shared_ptr<JsonProperty>;
    using Child = std::shared_ptr<PropertyTree>;
    // One of leaf and child is set.
    struct Entry {
        std::string key;
        Leaf leaf;
        Child child;
    };

    PropertyTree() = default;
    PropertyTree(const PropertyTree& other) = default;
    PropertyTree& operator=(const PropertyTree& other);
    virtual ~PropertyTree() = default;

    const SlotMap<JsonProperty>& Properties() const { return _properties; }
    const SlotMap<PropertyTree>& PropertyTrees() const { return _propertyTrees; }
    // The leaves, then the children.
    std::vector<Entry> Entries() const;
    // By the numbers in their keys: the order of an array.
    std::vector<Entry> EntriesByIndex() const;

    bool ContainsKey(std::string_view key) const { return ContainsPropertyKey(key) || ContainsPropertyTreeKey(key); }
    bool ContainsPropertyKey(std::string_view key) const { return GetProperty(key) != nullptr; }
    bool ContainsPropertyTreeKey(std::string_view key) const { return FindPropertyTree(key) != nullptr; }

    // Null when absent. GetPropertyTree also warns of a path that breaks off before its last step.
    Leaf GetProperty(std::string_view key) const;
    Child FindPropertyTree(std::string_view key) const;
    Child GetPropertyTree(std::string_view key) const;
    // These two add whatever is missing along the path.
    Leaf GetProperty(std::string_view key, std::string defaultValue);
    Child GetOrAddPropertyTree(std::string_view key);

    // Direct keys only. Adding under a key that is taken goes to Exceptions::Throw and gives null.
    Leaf AddProperty(std::string_view key, std::string value);
    Leaf AddProperty(std::string_view key, Leaf property);
    Leaf AddOrUpdateProperty(std::string_view key, std::string value);
    Child AddPropertyTree(std::string_view key, Child tree);
    bool RemoveProperty(std::string_view key);
    bool RemovePropertyTree(std::string_view key);

    // Merges the patch in. Only "null" can take a child's place. Events are raised once this tree is complete.
    virtual void Update(const PropertyTree& patch);

    // It came from a JSON array, and is written as one.
    bool HasSequentialLayout = false;
    Event<> ObjectChanged;

protected:
    virtual void OnObjectChanged() { ObjectChanged(); }

private:
    bool HasDirectKey(std::string_view key) const { return _properties.Find(key) || _propertyTrees.Find(key); }
    void Changed();

    SlotMap<JsonProperty> _properties;
    SlotMap<PropertyTree> _propertyTrees;
    bool _disableEvents = false;
};

}  // namespace Helvanta
