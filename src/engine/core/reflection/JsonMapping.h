#pragma once

// Described values to and from JSON. A polymorphic pointer names its class in "$type"; a map is an object; a Ref is
// left out. Reading lays the text over the value: what it does not mention stays, and lists are replaced.

#include <string>
#include <string_view>

#include "engine/core/Json.h"
#include "engine/core/reflection/Describe.h"

struct JsonOptions {
    // For a class with Saved fields, only those count, under their saved names.
    bool savedOnly = false;
    bool enumsAsNumbers = false;
    // Otherwise an unknown field is skipped.
    bool unknownIsError = true;

    // What the player's progress is kept in: it must load in older and newer versions of the game.
    static JsonOptions Stored() { return {.savedOnly = true, .enumsAsNumbers = true, .unknownIsError = false}; }
};

// All of these throw DataError, naming the field.
void WriteJson(const Type& type, const void* value, Json& json, const JsonOptions& options = {});
void ReadJson(const Type& type, void* value, const Json& json, const JsonOptions& options = {});
std::string WriteJsonText(const Type& type, const void* value, const JsonOptions& options = {});
void ReadJsonText(const Type& type, void* value, std::string_view text, const JsonOptions& options = {});
// These read a content file, and name file and line as well. A file with "$base": "other/File" is read on top of that
// one.
void ReadJsonContent(const Type& type, void* value, std::string_view path);
std::shared_ptr<Object> CreateFromJsonContent(std::string_view path, const ClassType& declared);

// An Object is taken as its run-time class.
template <class T>
PointerType::Target Whole(const T& value) {
    if constexpr (std::is_base_of_v<Object, T> && !requires { typename T::ReflectedAs; }) {
        return TargetOf(&value);
    } else {
        return {const_cast<T*>(&value), &TypeOf<T>()};
    }
}

template <class T>
std::string ToJsonText(const T& value, const JsonOptions& options = {}) {
    const auto [address, type] = Whole(value);
    return WriteJsonText(*type, address, options);
}

template <class T>
void ToJson(const T& value, Json& json, const JsonOptions& options = {}) {
    const auto [address, type] = Whole(value);
    WriteJson(*type, address, json, options);
}

template <class T>
void FromJsonText(std::string_view text, T& value, const JsonOptions& options = {}) {
    const auto [address, type] = Whole(value);
    ReadJsonText(*type, address, text, options);
}

template <class T>
void FromJson(const Json& json, T& value, const JsonOptions& options = {}) {
    const auto [address, type] = Whole(value);
    ReadJson(*type, address, json, options);
}

template <class T>
void FromJsonContent(std::string_view path, T& value) {
    const auto [address, type] = Whole(value);
    ReadJsonContent(*type, address, path);
}
