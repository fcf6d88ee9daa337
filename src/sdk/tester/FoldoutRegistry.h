#pragma once

#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "sdk/tester/TesterGUIContracts.h"

namespace Helvanta::TesterGUI {

// Whether a tool shows when the panel's configuration says nothing about it.
enum class DefaultVisibility { Shown, Hidden };

// Every tool of the tester panel that this build has. A module registers its own tools from its own folder's
// Register...Types, so that the panel never names them:
//     FoldoutRegistry::Current().Add<DoorFoldout>();
class FoldoutRegistry {
public:
    struct Entry {
        // The short class name, without namespace: what the configuration's visibility list names.
        std::string className;
        bool enabledByDefault = true;
        std::function<std::unique_ptr<ITesterGUIFoldout>()> create;
        const std::type_info* type = nullptr;
    };

    static FoldoutRegistry& Current();

    template <class T>
    void Add(DefaultVisibility visibility = DefaultVisibility::Shown) {
        Add({ClassNameOf(typeid(T)), visibility == DefaultVisibility::Shown, [] { return std::make_unique<T>(); },
             &typeid(T)});
    }
    // A second entry of the same class replaces the first.
    void Add(Entry entry);

    // Sorted by class name, ordinal comparison.
    std::vector<Entry> Sorted() const;

    static std::string ClassNameOf(const std::type_info& type);

private:
    std::vector<Entry> _entries;
};

}  // namespace Helvanta::TesterGUI
