#pragma once

#include <sys/resource.h>

#include <csignal>

#include "engine/core/async/Worker.h"
#include "engine/storage/KeyValueStore.h"
#include "sdk/SdkFixture.h"
#include "sdk/data/DataOperationResult.h"
#include "sdk/data/config/DataConfigNode.h"
#include "sdk/data/containers/DataContainerController.h"
#include "sdk/data/properties/Properties.h"

// The data layer over the engine's store, without the core.
class DataFixture : public SdkFixture {
protected:
    using Definition = Helvanta::Data::Configuration::DataContainerDefinition;

    static constexpr const char* Provider = "Helvanta.Data.PlayerPrefsDataProvider";
    static constexpr const char* Chunking = "Helvanta.Data.StringContainerToDictionaryProviderFormatter";
    static constexpr const char* PerProperty = "Helvanta.Data.DictionaryContainerFormatter";
    static constexpr const char* Binary = "Helvanta.Data.Serialization.BinaryDataSerializer";
    static constexpr const char* JsonText = "Helvanta.Data.Serialization.JsonDataSerializer";

    static KeyValueStore& Store() { return Engine::Get<KeyValueStore>(); }

    static Definition Chunked(const char* serializer = Binary) {
        return {.providerTypeName = Provider, .formatterTypeName = Chunking, .dataSerializerTypeName = serializer};
    }
    static Definition Entries(const char* serializer = JsonText) {
        return {.providerTypeName = Provider,
                .formatterTypeName = PerProperty,
                .dataSerializerTypeName = serializer,
                .enableProfileSupport = false};
    }

    // An initialised container; the local provider answers at once.
    static std::shared_ptr<Helvanta::Data::DataContainer> Container(const Definition& definition,
                                                                    const std::string& dataId = "7",
                                                                    const std::string& profile = "") {
        auto container = Helvanta::Data::DataContainerController::CreateDataContainer(dataId, profile, definition);
        container->InitializeForUse(nullptr);
        return container;
    }

    template <class T>
    static Helvanta::Data::PropertyDataPtr Record(const std::string& key, T value, const std::string& tag = "") {
        auto record = std::make_shared<Helvanta::Data::PropertyData>(
            key, std::make_shared<Helvanta::SmartProperty<T>>(std::move(value)),
            Helvanta::Data::PropertyValueType::Of<T>());
        record->SetLoadingTag(tag);
        return record;
    }

    // The last result that a callback heard.
    struct Outcome {
        Helvanta::Data::DataResult result;
        int calls = 0;
        Helvanta::Data::ResultCallback Callback() {
            return [this](const Helvanta::Data::DataResult& heard) {
                result = heard;
                ++calls;
            };
        }
        bool Succeeded() const { return result && result->IsSuccess(); }
        std::string Code() const { return result ? result->ErrorCode() : "(none)"; }
    };
    // Runs frames until the callback was heard that often: the local provider answers on a later frame, once its
    // write is on the disk.
    bool Heard(const Outcome& outcome, int calls = 1) {
        return RunUntil([&] { return outcome.calls >= calls; });
    }

    // Runs the action while the disk has no room for it, the writes that it hands to workers included.
    static void WithFullDisk(const std::function<void()>& action) {
        rlimit original{};
        getrlimit(RLIMIT_FSIZE, &original);
        const rlimit none{0, original.rlim_max};
        const auto handler = std::signal(SIGXFSZ, SIG_IGN);
        setrlimit(RLIMIT_FSIZE, &none);
        action();
        Workers::WaitForAll();
        setrlimit(RLIMIT_FSIZE, &original);
        std::signal(SIGXFSZ, handler);
    }
};
