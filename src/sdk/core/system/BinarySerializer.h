#pragma once

#include "engine/core/async/Task.h"
#include "engine/core/reflection/JsonMapping.h"

// Described values as compact bytes, or as the Base64 text of those: their exact JSON, deflated.
// Reading skips unknown fields, and throws DataError for damaged data.
namespace Helvanta::Serialization::BinarySerializer {

enum class Form { Bytes, Text };

inline constexpr JsonOptions Mapping{.enumsAsNumbers = true, .unknownIsError = false};

// The untyped halves of the calls below.
std::string Encode(std::string_view json, Form form);
Task<std::string> EncodeOnWorker(std::string json, Form form);
std::string Decode(std::string_view data, Form form);

template <class T>
std::string Serialize(const T& input, Form form = Form::Bytes) {
    return Encode(ToJsonText(input, Mapping), form);
}

// The value is read before this returns; only the encoding happens on a worker.
template <class T>
Task<std::string> SerializeAsync(const T& input, Form form = Form::Bytes) {
    return EncodeOnWorker(ToJsonText(input, Mapping), form);
}

template <class T>
T Deserialize(std::string_view data, Form form = Form::Bytes) {
    T value{};
    FromJsonText(Decode(data, form), value, Mapping);
    return value;
}

}  // namespace Helvanta::Serialization::BinarySerializer
