#include "engine/core/reflection/TypeRegistry.h"

#include <fmt/format.h>

#include "engine/core/Engine.h"

TypeRegistry& TypeRegistry::Current() { return Engine::Get<TypeRegistry>(); }

void TypeRegistry::Add(const ClassType& type) {
    if (Find(type.FullName()) == &type) return;
    _all.push_back(&type);
    // Of two classes with one short name, the one outside any namespace keeps it.
    _byName.insert_or_assign(type.FullName(), &type);
    _byName.emplace(type.Name(), &type);
    for (const std::string& name : type.formerNames) _byName.emplace(name, &type);
}

const ClassType* TypeRegistry::Find(std::string_view name) const {
    const auto found = _byName.find(name);
    return found == _byName.end() ? nullptr : found->second;
}

const ClassType& TypeRegistry::Require(std::string_view name, const std::type_info& base) const {
    const ClassType* type = Find(name);
    if (!type) throw DataError(fmt::format("unknown type \"{}\"", name));
    if (!type->ConvertsTo(base)) {
        // A class in a namespace may share its short name with an unrelated one.
        const auto namesake = std::ranges::find_if(
            _all, [&](const ClassType* each) { return each->Name() == name && each->ConvertsTo(base); });
        if (namesake == _all.end()) throw DataError(fmt::format("{} is not a {}", name, NameOfType(base)));
        type = *namesake;
    }
    if (!type->CanCreate()) throw DataError(fmt::format("{} cannot be created", name));
    return *type;
}
