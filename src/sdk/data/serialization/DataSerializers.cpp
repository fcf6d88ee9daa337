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

// Owned by the engine: the text reaches the container even when nobody waits on this.
Task<> Deliver(Task<std::string> encoding, std::function<void(std::string)> callback) {
    std::string text = co_await encoding;
    callback(std::move(text));
}

}  // namespace

std::string BinaryDataSerializer::Serialize(const Json& value) const {
    return Binary::Encode(value.dump(), Binary::Form::Text);
}

Json BinaryDataSerializer::Deserialize(std::string_view serializedData) const {
    if (serializedData.empty()) {
        Exceptions::Throw(std::invalid_argument("input"));
        throw DataError("input is empty");
    }
    return ParseJson(Binary::Decode(serializedData, Binary::Form::Text));
}

void BinaryDataSerializer::SerializeOnThread(std::function<Json()> build,
                                             std::function<void(std::string)> callback) const {
    // What the value is built from was captured by the caller; later changes to the properties do not reach the text.
    Deliver(RunOnWorker([build = std::move(build)]() mutable {
                // The copies that it holds are let go of here too, not by the main thread that gets the job back.
                const std::function<Json()> records = std::move(build);
                const Json json = records();
                return Binary::Encode(json.dump(), Binary::Form::Text);
            }),
            std::move(callback))
        .Forget();
}

std::string JsonDataSerializer::Serialize(const Json& value) const { return value.dump(); }

Json JsonDataSerializer::Deserialize(std::string_view serializedData) const {
    if (serializedData.empty()) return Json::object();
    return ParseJson(serializedData);
}

}  // namespace Helvanta::Data::Serialization
