#pragma once

#include "engine/core/reflection/Type.h"
#include "sdk/core/json/PropertyTree.h"

namespace Helvanta {

// All of the SDK's settings, as one tree. It hands out one live node per key and keeps those nodes up to date.
class Config : public PropertyTree {
public:
    Config() = default;
    explicit Config(const PropertyTree& tree) : PropertyTree(tree) {}

    // Never null: where the subtree is missing or broken, the node has its built-in values.
    std::shared_ptr<Object> GetDeserializedPropertyTree(const ClassType& type, std::string_view key);
    template <class T>
    std::shared_ptr<T> GetConfigNode(std::string_view key) {
        return std::static_pointer_cast<T>(GetDeserializedPropertyTree(T::StaticType(), key));
    }
    template <class T>
    std::shared_ptr<T> GetConfigNode() {
        if constexpr (requires { T::Key; }) {
            return GetConfigNode<T>(T::Key);
        } else {
            return GetConfigNode<T>(T::StaticType().FullName());
        }
    }

    // Merges the patch and updates, in place, the live nodes that it touches.
    void Update(const PropertyTree& patch) override;
    // Nodes handed out so far no longer follow this tree.
    void ClearWeakReferences() { _nodes.clear(); }

private:
    std::shared_ptr<Object> Deserialize(const ClassType& type, std::string_view key) const;
    void Refresh(Object& node, std::string_view key) const;

    std::map<std::string, std::weak_ptr<Object>, std::less<>> _nodes;
};

}  // namespace Helvanta
