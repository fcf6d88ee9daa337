/*
 * Keeps the entries for the panel's tools, each with a function that builds its tool. Add fills
 * the list and Sorted hands out an ordered copy, so the list itself stays in the order of
 * registration.
 */
#include "sdk/tester/FoldoutRegistry.h"

#include <cxxabi.h>

#include "engine/core/Engine.h"
#include "engine/scene/SceneObject.h"

namespace Helvanta::TesterGUI {

std::string ICustomParameter::CarrierName() const { return Carrier().Name(); }

FoldoutRegistry& FoldoutRegistry::Current() { return Engine::Get<FoldoutRegistry>(); }

void FoldoutRegistry::Add(Entry entry) {
    // The types decide when both entries have one, so two classes with the same short name in
    // different namespaces can coexist. Otherwise the names decide.
    std::erase_if(_entries, [&](const Entry& known) {
        return known.type && entry.type ? *known.type == *entry.type : known.className == entry.className;
    });
    _entries.push_back(std::move(entry));
}

std::vector<FoldoutRegistry::Entry> FoldoutRegistry::Sorted() const {
    std::vector<Entry> sorted = _entries;
    std::ranges::stable_sort(sorted, {}, &Entry::className);
    return sorted;
}

std::string FoldoutRegistry::ClassNameOf(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle allocates its result with malloc, so free has to release it.
    const std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                           std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    // "a::b::Door" becomes "Door"; a name without a namespace stays whole.
    if (const auto colons = name.rfind("::"); colons != std::string::npos) name.erase(0, colons + 2);
    return name;
}

}  // namespace Helvanta::TesterGUI
