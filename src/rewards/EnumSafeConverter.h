#pragma once

#include <cstdint>

#include "engine/core/Json.h"

// An enum in JSON as its number. Reading never fails: whatever is no whole number is logged and read as 0.
class EnumSafeConverterBase {
protected:
    static std::int64_t ReadNumber(const Json& json);
    static void WriteNumber(std::int64_t number, Json& json);
};

template <class T>
class EnumSafeConverter : EnumSafeConverterBase {
public:
    static T ReadJson(const Json& json) { return static_cast<T>(ReadNumber(json)); }
    static void WriteJson(T value, Json& json) { WriteNumber(static_cast<std::int64_t>(value), json); }
};
