#pragma once

#include "engine/core/reflection/Describe.h"
#include "sdk/core/json/JsonDeserializer.h"
#include "sdk/core/json/JsonParser.h"
#include "sdk/core/json/JsonSerializer.h"
#include "sdk/core/json/JsonUtility.h"

// The SDK's JSON: that of its configuration, its containers and its web payloads. The game's own content and saves use
// the engine's. T is anything reflected; ask for a shared_ptr to get the class that a type tag names.
namespace Helvanta::Json {

using JsonUtility::Enquote;
using JsonUtility::Escape;

inline std::shared_ptr<PropertyTree> GetPropertyTreeFromJson(std::string_view text) {
    return JsonParser::ParseJsonToPropertyTree(text);
}

template <class T>
std::string SerializeToString(const T& value, bool prettyPrint = false) {
    PointerType::Target whole{const_cast<T*>(&value), nullptr};
    if constexpr (std::is_base_of_v<Object, T>) {
        whole = TargetOf(&value);
    } else {
        whole.type = &TypeOf<T>();
    }
    const std::string json = JsonSerializer::Serialize(*whole.type, whole.address);
    return prettyPrint ? JsonUtility::PrettyPrintJson(json) : json;
}

inline std::string GetJsonFromPropertyTree(const PropertyTree& tree, bool prettyPrint = false) {
    return SerializeToString(tree, prettyPrint);
}

template <class T>
std::shared_ptr<PropertyTree> SerializeToPropertyTree(const T& value) {
    return GetPropertyTreeFromJson(SerializeToString(value));
}

template <class T>
T DeserializeFromPropertyTree(const PropertyTree& tree,
                              StringNullTreatment nullTreatment = StringNullTreatment::Default) {
    T value{};
    JsonDeserializer::DeserializeFromPropertyTree(TypeOf<T>(), &value, tree, nullTreatment);
    return value;
}

template <class T>
T DeserializeFromString(std::string_view text, StringNullTreatment nullTreatment = StringNullTreatment::Default) {
    return DeserializeFromPropertyTree<T>(*GetPropertyTreeFromJson(text), nullTreatment);
}

}  // namespace Helvanta::Json
