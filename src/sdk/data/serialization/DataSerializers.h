#pragma once

#include <functional>
#include <string>

#include "engine/core/Json.h"
#include "engine/core/Object.h"
#include "sdk/data/config/DataConfigNode.h"

namespace Helvanta::Data::Serialization {

// Turns the records that a container hands over into stored text, and back. Reading throws DataError.
class IDataSerializer {
public:
    virtual ~IDataSerializer() = default;
    virtual Configuration::SerializationFormat SerializationFormat() const = 0;
    virtual std::string Serialize(const Json& value) const = 0;
    virtual Json Deserialize(std::string_view serializedData) const = 0;
};

// A serializer that can do its work on a worker thread. The callback runs on the main thread.
class IDataThreadedSerializer {
public:
    virtual ~IDataThreadedSerializer() = default;
    // The worker builds the value, writes it out and lets go of it: the main thread only hands over what it is built
    // from.
    virtual void SerializeOnThread(std::function<Json()> build, std::function<void(std::string)> callback) const = 0;
};

// The compact default: Base64 text of the packed form, which a worker can make.
class BinaryDataSerializer final : public Object, public IDataSerializer, public IDataThreadedSerializer {
    REFLECTED(BinaryDataSerializer);
    Configuration::SerializationFormat SerializationFormat() const override {
        return Configuration::SerializationFormat::Binary;
    }
    std::string Serialize(const Json& value) const override;
    Json Deserialize(std::string_view serializedData) const override;
    void SerializeOnThread(std::function<Json()> build, std::function<void(std::string)> callback) const override;
};

// Readable JSON text, written where it is asked for: a container that would serialise it on a worker does it at once.
class JsonDataSerializer final : public Object, public IDataSerializer {
    REFLECTED(JsonDataSerializer);
    Configuration::SerializationFormat SerializationFormat() const override {
        return Configuration::SerializationFormat::Json;
    }
    std::string Serialize(const Json& value) const override;
    Json Deserialize(std::string_view serializedData) const override;
};

}  // namespace Helvanta::Data::Serialization
