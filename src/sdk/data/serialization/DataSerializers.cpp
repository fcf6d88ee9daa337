#include "sdk/data/serialization/DataSerializers.h"

#include <nlohmann/json.hpp>

#include "engine/core/async/Worker.h"
#include "engine/core/reflection/Describe.h"
#include "sdk/core/system/BinarySerializer.h"
#include "sdk/core/system/Exceptions.h"

namespace Helvanta::Data::Serialization {

namespace Binary = Helvanta::Serialization::BinarySerializer;

DESCRIBE(BinaryDataSerializer) {}
DESCRIBE(JsonDataSerializer) {}

namespace {

// The text of a worker's job, which the main thread takes over instead of copying it.
struct Written {
    explicit Written(std::string text) : text(std::move(text)) {}
    Written(Written&&) = default;
    Written(const Written&) = delete;
    std::string text;
};

// Owned by the engine: the text reaches the container even when nobody waits on this.
Task<> Deliver(Task<Written> encoding, std::function<void(std::string)> callback) {
    Written written = co_await encoding;
    callback(std::move(written.text));
}

// What the value is built from was captured by the caller; later changes to the properties do not reach the text.
void WriteOnWorker(std::function<Json()> build, std::string (*write)(const Json&),
                   std::function<void(std::string)> callback) {
    Deliver(RunOnWorker([build = std::move(build), write]() mutable {
                // The copies that it holds are let go of here too, not by the main thread that gets the job back.
                const std::function<Json()> records = std::move(build);
                return Written(write(records()));
            }),
            std::move(callback))
        .Forget();
}

std::string Packed(const Json& value) { return Binary::Encode(value.dump(), Binary::Form::Text); }
std::string Text(const Json& value) { return value.dump(); }

}  // namespace

std::string BinaryDataSerializer::Serialize(const Json& value) const { return Packed(value); }

Json BinaryDataSerializer::Deserialize(std::string_view serializedData) const {
    if (serializedData.empty()) {
        Exceptions::Throw(std::invalid_argument("input"));
        throw DataError("input is empty");
    }
    return ParseJson(Binary::Decode(serializedData, Binary::Form::Text));
}

void BinaryDataSerializer::SerializeOnThread(std::function<Json()> build,
                                             std::function<void(std::string)> callback) const {
    WriteOnWorker(std::move(build), Packed, std::move(callback));
}

std::string JsonDataSerializer::Serialize(const Json& value) const { return Text(value); }

Json JsonDataSerializer::Deserialize(std::string_view serializedData) const {
    if (serializedData.empty()) return Json::object();
    return ParseJson(serializedData);
}

}  // namespace Helvanta::Data::Serialization
