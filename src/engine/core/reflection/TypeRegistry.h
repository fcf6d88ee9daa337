#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/reflection/Type.h"

// The classes that data may name: components in templates, "$type" in JSON, services in configuration.
// Each folder adds its own in Register<Folder>Types.
class TypeRegistry {
public:
    static TypeRegistry& Current();

    template <class T>
    void Add() {
        static_assert(std::is_same_v<typename T::ReflectedSelf, T>, "This class needs its own REFLECTED line");
        Add(T::StaticType());
    }
    void Add(const ClassType& type);

    // By name, by dotted full name or by a former name; null if there is none.
    const ClassType* Find(std::string_view name) const;
    // Likewise, but throws DataError unless the class exists, can be created and is a `base`.
    const ClassType& Require(std::string_view name, const std::type_info& base) const;
    // In the order they were added.
    const std::vector<const ClassType*>& All() const { return _all; }

private:
    std::vector<const ClassType*> _all;
    std::map<std::string, const ClassType*, std::less<>> _byName;
};
