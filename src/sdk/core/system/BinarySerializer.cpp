#include "sdk/core/system/BinarySerializer.h"

#include "engine/core/async/Worker.h"
#include "engine/core/codec/Base64.h"
#include "engine/core/codec/Compression.h"

namespace Helvanta::Serialization::BinarySerializer {

std::string Encode(std::string_view json, Form form) {
    const std::string bytes = Compression::Deflate(json);
    return form == Form::Text ? Base64::Encode(bytes) : bytes;
}

Task<std::string> EncodeOnWorker(std::string json, Form form) {
    return RunOnWorker([json = std::move(json), form] { return Encode(json, form); });
}

std::string Decode(std::string_view data, Form form) {
    const std::optional<std::string> bytes = form == Form::Text ? Base64::Decode(data) : std::string(data);
    std::optional<std::string> json = bytes ? Compression::Inflate(*bytes) : std::nullopt;
    if (!json) throw DataError("the binary data is damaged");
    return std::move(*json);
}

}  // namespace Helvanta::Serialization::BinarySerializer
