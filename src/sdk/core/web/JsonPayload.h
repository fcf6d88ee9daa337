#pragma once

#include "sdk/core/json/Json.h"
#include "sdk/core/web/WebRequestPayload.h"

namespace Helvanta::Web::JsonPayload {

// A POST whose body is the value in the SDK's JSON.
template <class T>
WebRequestPayload CreatePostFromObject(const T& value) {
    const std::string json = Json::SerializeToString(value);
    return {.Payload = json, .ContentType = "application/json", .DefaultMethod = "POST", .BinaryData = json};
}

}  // namespace Helvanta::Web::JsonPayload
