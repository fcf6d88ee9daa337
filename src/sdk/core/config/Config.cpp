/*
 * A request for a node first looks for a live one under its key and builds one from the tree when
 * there is none. The cache holds weak references, so a node lasts only as long as someone keeps
 * it. A patch is merged into the tree first; then the live nodes whose keys it contains are
 * rewritten in place from the merged result.
 */
#include "sdk/core/config/Config.h"

#include "engine/core/Log.h"
#include "sdk/core/json/JsonDeserializer.h"
#include "sdk/core/json/JsonSerializer.h"
#include "sdk/core/log/Log.h"

namespace Helvanta {
namespace {

// The patch that puts every field back to its built-in value.
PropertyTree NullForEachField(const ClassType& type) {
    PropertyTree nulls;
    for (const Field* field : JsonSerializer::GetSerializableFields(type))
        nulls.AddProperty(field->name, JsonProperty::Null());
    return nulls;
}

}  // namespace

std::shared_ptr<Object> Config::GetDeserializedPropertyTree(const ClassType& type, std::string_view key) {
    if (const std::shared_ptr<Object> live = _nodes[std::string(key)].lock()) {
        // On a mismatch the code goes on: the node built below takes over the key, and the one of
        // the other type gets no more updates.
        if (live->GetType().DerivesFrom(type)) return live;
        Log::ErrorFormat(
            "Requested property tree as type '{0}' is incompatible with instance cache (type '{1}'). This error might "
            "be "
            "caused because an incorrect type or property tree key was selected for getting a deserialized property "
            "tree "
            "from Config.",
            type.FullName(), live->GetType().FullName());
    }
    std::shared_ptr<Object> node = Deserialize(type, key);
    _nodes[std::string(key)] = node;
    return node;
}

std::shared_ptr<Object> Config::Deserialize(const ClassType& type, std::string_view key) const {
    try {
        if (const Child tree = GetPropertyTree(key)) return JsonDeserializer::CreateFromPropertyTree(type, *tree);
        Log::InfoFormat("Could not find property tree data under {0}. Defaulting values!", key);
    } catch (const std::exception& error) {
        Log::ErrorFormat("Error while deserializing config for key {0}:\n{1}\n{2}. Defaulting values", key,
                         NameOfType(typeid(error)), error.what());
    }
    return type.Create();
}

void Config::Update(const PropertyTree& patch) {
    // The merge comes first because Refresh reads the merged tree, not the patch.
    PropertyTree::Update(patch);
    // A copy: whoever hears of an update may ask for more nodes.
    for (const auto& [key, reference] : decltype(_nodes)(_nodes)) {
        const std::shared_ptr<Object> node = reference.lock();
        if (node && patch.ContainsKey(key)) Guarded(*node, [&] { Refresh(*node, key); });
    }
}

void Config::Refresh(Object& node, std::string_view key) const {
    const Child tree = FindPropertyTree(key);
    // No subtree is left when the patch removed it, and the node must then lose its old values
    // too.
    JsonDeserializer::UpdateInPlace(node, tree ? *tree : NullForEachField(node.GetType()));
}

}  // namespace Helvanta
