/*
 * Passes enum values through JSON as 64-bit integers; text such as "2" or a fraction such as 2.5
 * becomes 0, the first BoxRarity for instance.
 */
#include "rewards/EnumSafeConverter.h"

#include <nlohmann/json.hpp>

#include "framework/log/BridgeLog.h"

std::int64_t EnumSafeConverterBase::ReadNumber(const Json& json) {
    if (json.is_number_integer()) return json.get<std::int64_t>();
    BridgeLog::LogError("Expected the number of an enum value, found " + json.dump(), LogMessageType::FILELOADING);
    return 0;
}

void EnumSafeConverterBase::WriteNumber(std::int64_t number, Json& json) { json = number; }
