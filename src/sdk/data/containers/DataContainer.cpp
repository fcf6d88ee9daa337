/*
 * Keeps a container's records in a store by joining a provider, which holds the text, with a
 * serializer, which turns JSON into text and back. SetupProvider has to come first: until it has
 * succeeded there is no provider, and the calls here that need one report a failure instead of
 * reaching the store. Saves may finish serializing out of order, so each takes a number when it
 * starts and Land lets a text through only if no later push has gone before it. Clearing the
 * store, or taking the other side of a conflict, goes through the same numbering and so outranks
 * the saves begun earlier.
 */
#include "sdk/data/containers/DataContainer.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/DateTime.h"
#include "engine/core/Engine.h"
#include "engine/core/reflection/Describe.h"
#include "sdk/core/log/Log.h"
#include "sdk/core/system/ApplicationPaths.h"
#include "sdk/core/system/Exceptions.h"
#include "sdk/core/system/ReflectionUtility.h"
#include "sdk/data/serialization/DataSerializers.h"

namespace Helvanta::Data {

namespace Reflection = Utility::ReflectionUtility;
using namespace Configuration;

DESCRIBE(DataContainer) {}

namespace {

constexpr const char* DumpFolder = "DataContainerDump/";

// The sortable local time, as 2024-05-01T13:45:10.
std::string SortableNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // The format gives 19 characters for a four-digit year, so the buffer has room for them and
    // the terminator.
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &local);
    return text;
}

}  // namespace

DataContainer::DataContainer() = default;
DataContainer::~DataContainer() = default;

void DataContainer::Initialize(bool readOnly, ResultCallback callback) {
    if (!_provider)
        return Report(callback, Failed(DataErrorCodes::InitializationFailed, "The container has no provider."));
    _provider->Initialize(readOnly, std::move(callback));
}

void DataContainer::InitializeForUse(ResultCallback callback) {
    if (!_provider)
        return Report(callback, Failed(DataErrorCodes::InitializationFailed, "The container has no provider."));
    _provider->Initialize(std::move(callback));
}

void DataContainer::Deinitialize() {
    FinishPendingSaves();
    if (_provider) _provider->Deinitialize();
}

void DataContainer::SetupProvider(const std::string& uniqueDataIdentifier, const std::string& profileIdentifier,
                                  const DataContainerDefinition& definition) {
    // The definition is kept even when the provider cannot be made below.
    _containerDefinition = std::make_unique<DataContainerDefinition>(definition);
    auto provider =
        std::dynamic_pointer_cast<IDataProvider>(Reflection::CreateInstance<Object>(definition.providerTypeName));
    // Null covers both a type name that gives no object and an object that is not an
    // IDataProvider.
    if (!provider) {
        Exceptions::Throw(
            std::runtime_error(Strings::Format("Could not load provider type '{0}'. Check configuration of Data "
                                               "Containers in Data Config to fix the issue.",
                                               definition.providerTypeName)));
        return;
    }
    provider->SetDataIdentifier(uniqueDataIdentifier);
    // Without profile support the provider gets the same empty identifier whichever profile is
    // asked for.
    provider->SetProfileIdentifier(definition.enableProfileSupport ? profileIdentifier : std::string());
    SetupProvider(std::move(provider), definition.formatterTypeName, definition.dataSerializerTypeName);
}

// Both type names are checked before a member changes, so a refused setup leaves the earlier
// provider and serializer in place. The serializer is stored first because the provider is then
// told its format.
void DataContainer::SetupProvider(std::shared_ptr<IDataProvider> provider, const std::string& formatterTypeName,
                                  const std::string& dataSerializerTypeName) {
    if (formatterTypeName.empty()) return Exceptions::Throw(std::invalid_argument("formatterTypeName"));
    auto serializer = std::dynamic_pointer_cast<Serialization::IDataSerializer>(
        Reflection::CreateInstance<Object>(dataSerializerTypeName));
    if (!serializer) {
        return Exceptions::Throw(std::runtime_error(Strings::Format(
            "Could not load data serializer type '{0}'. Check configuration of Data Containers in Data Config to fix "
            "the issue.",
            dataSerializerTypeName)));
    }
    _dataSerializer = std::move(serializer);
    _dataSerializerTypeName = dataSerializerTypeName;
    _provider = std::move(provider);
    _provider->SetSerializationFormat(_dataSerializer->SerializationFormat());
    _provider->SetFormatterObject(Reflection::CreateInstance<Object>(formatterTypeName));
    _conflictSubscription = _provider->DataUpdateConflict().Subscribe(
        [this](const ConflictingProvidersByProfile& providers, const ConflictActions& actions) {
            OnDataUpdateConflict(providers, actions);
        });
}

void DataContainer::DeleteAll(ResultCallback callback) {
    if (!_provider)
        return Report(callback, Failed(DataErrorCodes::InitializationFailed, "The container has no provider."));
    // Capturing `this` is enough: a clear takes the newest number, so Land runs this function
    // before it returns and never puts it off.
    Clear([this](ResultCallback cleared) { _provider->DeleteAll(std::move(cleared)); }, std::move(callback));
}

void DataContainer::IsProfileEmpty(const std::string& profileIdentifier, std::function<void(bool, bool)> callback) {
    if (!_provider) {
        // The controller gives this same pair when it has no container, and (true, true) when
        // profile support is off.
        if (callback) callback(false, true);
        return;
    }
    _provider->IsProfileEmpty(profileIdentifier, std::move(callback));
}

void DataContainer::ClearProfileData(const std::string& profileIdentifier, ResultCallback callback) {
    if (!_provider)
        return Report(callback, Failed(DataErrorCodes::InitializationFailed, "The container has no provider."));
    // Another profile's data has no part in the records or saves of this container, so it is
    // deleted directly. Only the provider's own profile needs the full clear.
    if (profileIdentifier != _provider->ProfileIdentifier())
        return _provider->DeleteProfileData(profileIdentifier, std::move(callback));
    Clear([this, profileIdentifier](
              ResultCallback cleared) { _provider->DeleteProfileData(profileIdentifier, std::move(cleared)); },
          std::move(callback));
}

// The number is taken after the pending saves are finished, so it is higher than theirs. With
// saves 4 and 5 still on a worker, the clear becomes 6; when 4 arrives, Land sees 4 < 6 and
// reports the clear's result instead of writing the old records back.
void DataContainer::Clear(const std::function<void(ResultCallback)>& clear, ResultCallback callback) {
    FinishPendingSaves();
    ForgetStoredRecords();
    Land(BeginPush(), clear, std::move(callback));
}

void DataContainer::CanSave(ResultCallback callback) {
    if (!_provider) return Report(callback, Failed(DataErrorCodes::CannotSaveData, "The container has no provider."));
    _provider->CanSave(std::move(callback));
}

void DataContainer::TrySerialize(std::function<Json()> build, bool forceSynchronousSerialization,
                                 std::function<void(bool, std::string)> callback) {
    if (!callback) throw std::invalid_argument("callback");
    // A serializer that cannot work on a thread costs only a warning: control falls through and
    // the text is made here, before the call returns. On that path an exception from `build` or
    // the serializer reaches the caller.
    if (serializeOnThread && !forceSynchronousSerialization) {
        if (const auto* threaded = dynamic_cast<const Serialization::IDataThreadedSerializer*>(_dataSerializer.get())) {
            threaded->SerializeOnThread(std::move(build),
                                        [callback](std::string text) { callback(true, std::move(text)); });
            return;
        }
        Log::WarningFormat("Serialization on thread is not supported by '{0}' serializer.", _dataSerializerTypeName);
    }
    callback(true, _dataSerializer->Serialize(build()));
}

bool DataContainer::SerializesOnWorker() const {
    // This must stay the same test as in TrySerialize, or the answer would differ from what a save
    // does.
    return serializeOnThread && dynamic_cast<const Serialization::IDataThreadedSerializer*>(_dataSerializer.get());
}

std::function<std::string(const Json&)> DataContainer::SerializerForAnyThread() const {
    // The function holds the serializer and not the container, so it still works after the
    // container is gone or has been set up again.
    return [serializer = _dataSerializer](const Json& value) { return serializer->Serialize(value); };
}

bool DataContainer::TryDeserialize(const std::string& serializedData, Json& result,
                                   const DeserializationExceptionHandler& handler) {
    // Cleared first, so a failed read cannot leave an older value in `result`.
    result = Json();
    if (serializedData.empty()) return false;
    try {
        result = _dataSerializer->Deserialize(serializedData);
        return true;
    } catch (const std::exception& error) {
        if (handler) {
            // The handler may keep the continuation and call it long after this catch block, when
            // `error` no longer exists. Message and text are therefore copied, and the container
            // is held weakly; if it is gone by then, nothing is logged.
            const std::string message = error.what();
            handler(error, [self = WeakSelf(), message, serializedData](bool signal) {
                const auto container = self.lock();
                if (signal && container)
                    container->SignalSerializationError(std::runtime_error(message), serializedData);
            });
        } else {
            SignalSerializationError(error, serializedData);
        }
        return false;
    }
}

void DataContainer::SignalSerializationError(const std::exception& error, const std::string& serializedData) const {
    Log::ErrorFormat("Cannot read the stored data of container '{0}': {1}",
                     _provider ? _provider->DataIdentifier() : std::string(), error.what());
    // A dump that fails is only logged, so that it does not turn a failed read into an exception
    // for the caller.
    try {
        const std::filesystem::path folder = Engine::Get<ApplicationPaths>().PersistentDataPath() / DumpFolder;
        std::filesystem::create_directories(folder);
        const std::filesystem::path file = folder / (GetType().Name() + "_" + SortableNow() + ".txt");
        std::ofstream out(file, std::ios::binary);
        out << serializedData;
        // Closing flushes the buffer, so a write error such as a full disk may show only now; the
        // stream is tested after it.
        out.close();
        if (!out) throw std::runtime_error("the file could not be written");
        Log::ErrorFormat("Saved invalid data dump at '{0}'", file.string());
    } catch (const std::exception& dumpError) {
        Log::Error(std::string("Unable to save data dump. Exception:\n") + dumpError.what());
    }
}

// Say save 2 is serialized before save 1. Save 2 sets _lastLanded to 2 and is pushed; save 1 then
// finds 1 < 2 and its text is dropped. It reports save 2's result if that is known, or else waits
// for it in _waitingForLanded.
void DataContainer::Land(std::uint64_t number, const std::function<void(ResultCallback)>& push,
                         ResultCallback callback) {
    if (number < _lastLanded) {
        if (_lastLandedResult) return Report(callback, _lastLandedResult);
        if (callback) _waitingForLanded.push_back(std::move(callback));
        return;
    }
    _lastLanded = number;
    // Null means that the newest push has not reported yet. Both fields are set before the push
    // because the provider may answer within the call.
    _lastLandedResult = nullptr;
    push([self = WeakSelf(), number, callback = std::move(callback)](const DataResult& result) {
        // If a newer push has begun meanwhile, this result is no longer the one to remember, and
        // the waiting callbacks stay for the newer one.
        if (const auto container = self.lock(); container && container->_lastLanded == number) {
            container->_lastLandedResult = result;
            // The list is emptied before the callbacks run, so one that starts another save can
            // add to it without disturbing this loop.
            for (const ResultCallback& waiting : std::exchange(container->_waitingForLanded, {})) waiting(result);
        }
        Report(callback, result);
    });
}

PropertyDataPtr DataContainer::LoadForReading(const std::string& key) {
    PropertyDataPtr loaded;
    if (TryLoad(key, loaded) && loaded) return loaded;
    return nullptr;
}

void DataContainer::OnDataUpdateConflict(const ConflictingProvidersByProfile& providers,
                                         const ConflictActions& actions) {
    if (!DataConflict.HasSubscribers()) return;
    ConflictingContainersByProfile containers;
    for (const auto& [profile, pair] : providers) {
        ConflictingDataContainers sides;
        sides.CurrentDataContainer =
            pair.CurrentDataProvider == _provider ? SharedSelf() : CreateSibling(pair.CurrentDataProvider);
        sides.AlternativeDataContainer = CreateSibling(pair.AlternativeDataProvider);
        containers.emplace(profile, std::move(sides));
    }
    // Taking the other side replaces what this one stored, as a clear does.
    ConflictActions ours = actions;
    ours.useAlternative = [self = WeakSelf(), useAlternative = actions.useAlternative] {
        // `useAlternative` returns no result, so success is reported as soon as it has run. The
        // references captured here hold because Clear runs `take` before it returns.
        const auto take = [&](ResultCallback taken) {
            if (useAlternative) useAlternative();
            Report(taken, Succeeded());
        };
        if (const auto container = self.lock()) return container->Clear(take, nullptr);
        take(nullptr);
    };
    DataConflict(containers, ours);
}

std::shared_ptr<DataContainer> DataContainer::CreateSibling(const std::shared_ptr<IDataProvider>& provider) const {
    std::shared_ptr<DataContainer> sibling;
    if (GetType().CanCreate()) sibling = GetType().CreateAs<DataContainer>();
    if (!sibling || !provider) {
        Log::ErrorFormat("Unable to create instance of '{0}'.", GetType().FullName());
        return nullptr;
    }
    // Only the serializer's type name is kept, so the formatter's is read from the provider's
    // formatter object.
    const auto* formatter = _provider ? _provider->FormatterObject() : nullptr;
    sibling->SetupProvider(provider, formatter ? formatter->GetType().FullName() : std::string(),
                           _dataSerializerTypeName);
    return sibling;
}

}  // namespace Helvanta::Data
