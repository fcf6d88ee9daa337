/*
 * Keeps a data point's id, its last update time and named parameters, either as properties of the
 * internal data container or in plain members. In the container version a value is set on a
 * property found by its key, and a save then passes that key to the data service, whose result
 * reaches the callback. Initialize checks that the required containers exist, starts those that
 * are idle and raises one event when the last has reported. The in-memory version stores the value
 * and answers with success before the call returns.
 */
#include "sdk/datapoints/DataPointParametersProvider.h"

#include "sdk/core/Core.h"
#include "sdk/core/log/Log.h"
#include "sdk/data/IDataService.h"
#include "sdk/data/providers/DictionaryDataProvider.h"
#include "sdk/datapoints/DataPointDataProvider.h"

namespace Helvanta::DataPoints {

namespace {

// Asked for anew on each use and treated as possibly null, so a new caller has to test it too.
Ref<Data::IDataService> DataService() { return Core::Data(); }

std::string InternalKey() {
    const Ref<Data::IDataService> data = DataService();
    return data ? data->InternalContainerKey() : std::string();
}

// Passes T{} as the default: an empty string, 0 or false. Without a data service the caller still
// gets a property and not null, which is why the methods below use the result untested, but it is
// a fresh one on each call.
template <class T>
std::shared_ptr<SmartProperty<T>> InternalProperty(const std::string& key) {
    const Ref<Data::IDataService> data = DataService();
    return data ? data->GetProperty<T>(key, T{}, InternalKey()) : std::make_shared<SmartProperty<T>>();
}

// Lets callers pass an empty callback, since calling an empty std::function would throw.
void Answer(const IDataPointParametersProvider::SavedCallback& callback, bool success) {
    if (callback) callback(success);
}

}  // namespace

ContainerDataPointParametersProvider::ContainerDataPointParametersProvider(const DataPointDataProvider& provider)
    : _provider(provider) {}

// Puts the data identifier in place of "{0}" and has the profile added to the result: for the
// identifier "save", "dataPointId_{0}" becomes "dataPointId_save" first. The format must contain
// "{0}", or find returns npos and replace throws std::out_of_range.
std::string ContainerDataPointParametersProvider::CreatePropertyKey(const std::string& dataIdentifier,
                                                                    const std::string& profileIdentifier,
                                                                    const char* propertyKeyFormat) {
    std::string key = propertyKeyFormat;
    key.replace(key.find("{0}"), 3, dataIdentifier);
    return Data::DictionaryDataProvider::CreateProfileString(key, profileIdentifier);
}

std::shared_ptr<SmartProperty<std::string>> ContainerDataPointParametersProvider::GetProfileDataPointIdProperty(
    const std::string& dataIdentifier, const std::string& profileIdentifier) {
    return InternalProperty<std::string>(CreatePropertyKey(dataIdentifier, profileIdentifier, DataPointIdKeyFormat));
}

std::shared_ptr<SmartProperty<std::int64_t>>
ContainerDataPointParametersProvider::GetProfileLastUpdateTimestampProperty(const std::string& dataIdentifier,
                                                                            const std::string& profileIdentifier) {
    return InternalProperty<std::int64_t>(
        CreatePropertyKey(dataIdentifier, profileIdentifier, LastUpdateTimestampKeyFormat));
}

// Looked up on first use and then kept, so the provider's identifiers must be final by the first
// read or write.
std::shared_ptr<SmartProperty<std::string>> ContainerDataPointParametersProvider::IdProperty() const {
    if (!_dataPointIdProperty)
        _dataPointIdProperty = GetProfileDataPointIdProperty(_provider.DataIdentifier(), _provider.ProfileIdentifier());
    return _dataPointIdProperty;
}

std::shared_ptr<SmartProperty<std::int64_t>> ContainerDataPointParametersProvider::TimestampProperty() const {
    if (!_lastUpdateTimestampProperty)
        _lastUpdateTimestampProperty =
            GetProfileLastUpdateTimestampProperty(_provider.DataIdentifier(), _provider.ProfileIdentifier());
    return _lastUpdateTimestampProperty;
}

// Empty without a data service. Initialize relies on this: its first loop then has no pass and
// does not touch the null service.
std::vector<std::string> ContainerDataPointParametersProvider::RequiredDataContainersKeys() const {
    const Ref<Data::IDataService> data = DataService();
    if (!data) return {};
    return {data->InternalContainerKey(), data->DefaultLocalContainerKey()};
}

// The service is tested on its own, because an empty list of keys would otherwise count as ready.
bool ContainerDataPointParametersProvider::IsInitialized() const {
    const Ref<Data::IDataService> data = DataService();
    if (!data) return false;
    for (const std::string& key : RequiredDataContainersKeys())
        if (!data->IsContainerInitialized(key)) return false;
    return true;
}

// Raises failure at once if the service or a required container is missing, success at once if
// nothing is left to wait for, and otherwise leaves the outcome to the container events. Listeners
// must subscribe before calling, as the outcome can come before this returns.
void ContainerDataPointParametersProvider::Initialize() {
    const Ref<Data::IDataService> data = DataService();
    bool missing = !data;
    // Goes through all the keys before giving up, so each container that is missing gets its own
    // log line.
    for (const std::string& key : RequiredDataContainersKeys()) {
        if (data->HasContainer(key)) continue;
        Log::ErrorFormat(
            "Cannot initialize Data Point Id Provider. Make sure 'Data Container' '{0}' is configured "
            "properly.",
            key);
        missing = true;
    }
    if (missing) return _initializeFailed();

    std::vector<std::string> waiting;
    for (const std::string& key : RequiredDataContainersKeys())
        if (!data->IsContainerInitialized(key)) waiting.push_back(key);
    if (waiting.empty()) return _initializeSucceeded();

    // Counted before any container is started, since a report may arrive during the start itself.
    // With two waiting, the count goes from 0 to 2; the first report lowers it to 1 and returns,
    // the second lowers it to 0 and settles the outcome.
    _waitingFor += static_cast<int>(waiting.size());
    _anyFailed = false;
    const auto report = [this, waiting](const std::string& key, bool succeeded) {
        // The events also tell of containers that are not waited for, and these must not lower the
        // count.
        if (std::ranges::find(waiting, key) == waiting.end()) return;
        // One failure is remembered to the end, so a later success of the other container still
        // ends in the failed event.
        _anyFailed = _anyFailed || !succeeded;
        if (--_waitingFor > 0) return;
        _containerEvents.Clear();
        (_anyFailed || !IsInitialized()) ? _initializeFailed() : _initializeSucceeded();
    };
    _containerEvents +=
        data->ContainerInitializationSucceeded().Subscribe([report](const std::string& key) { report(key, true); });
    _containerEvents +=
        data->ContainerInitializationFailed().Subscribe([report](const std::string& key) { report(key, false); });
    // A container that is already starting is not started a second time; its report arrives
    // through the subscriptions above.
    for (const std::string& key : waiting)
        if (!data->IsContainerInitializing(key)) data->InitializeDataContainer(key);
}

// Only the key is passed on, so the value has to be set on its property before this call. Without
// a service the callback hears false at once.
void ContainerDataPointParametersProvider::SaveProperty(const std::string& key, SavedCallback callback, bool atOnce) {
    const Ref<Data::IDataService> data = DataService();
    if (!data) return Answer(callback, false);
    data->SaveProperty(key, atOnce, [callback](const std::string&, const Data::DataResult& result) {
        Answer(callback, result->IsSuccess());
    });
}

// The key is built from the same identifiers and format as in IdProperty. The two must stay alike,
// or the save would name a property other than the one just set.
void ContainerDataPointParametersProvider::SetAndSaveDataPointId(const std::string& id, SavedCallback callback) {
    IdProperty()->SetValue(id);
    SaveProperty(CreatePropertyKey(_provider.DataIdentifier(), _provider.ProfileIdentifier(), DataPointIdKeyFormat),
                 std::move(callback));
}

void ContainerDataPointParametersProvider::SetAndSaveLastUpdateTimestamp(std::int64_t timestamp, SavedCallback callback,
                                                                         bool atOnce) {
    TimestampProperty()->SetValue(timestamp);
    SaveProperty(
        CreatePropertyKey(_provider.DataIdentifier(), _provider.ProfileIdentifier(), LastUpdateTimestampKeyFormat),
        std::move(callback), atOnce);
}

// The key is used as given, without data identifier or profile, so providers that use the same key
// share one value.
void ContainerDataPointParametersProvider::SetAndSaveStringParameter(const std::string& key, const std::string& value,
                                                                     SavedCallback callback, bool atOnce) {
    InternalProperty<std::string>(key)->SetValue(value);
    SaveProperty(key, std::move(callback), atOnce);
}

void ContainerDataPointParametersProvider::SetAndSaveBoolParameter(const std::string& key, bool value,
                                                                   SavedCallback callback) {
    InternalProperty<bool>(key)->SetValue(value);
    SaveProperty(key, std::move(callback));
}

std::string ContainerDataPointParametersProvider::GetStringParameter(const std::string& key) const {
    return InternalProperty<std::string>(key)->Value();
}

bool ContainerDataPointParametersProvider::GetBoolParameter(const std::string& key) const {
    return InternalProperty<bool>(key)->Value();
}

bool ContainerDataPointParametersProvider::ContainsParameter(const std::string& key) const {
    const Ref<Data::IDataService> data = DataService();
    return data && data->ContainsPropertyKey(key);
}

void TemporaryDataPointParametersProvider::SetAndSaveDataPointId(const std::string& id, SavedCallback callback) {
    _dataPointId = id;
    Answer(callback, true);
}

// The unnamed flag changes nothing here, because there is no store to write to.
void TemporaryDataPointParametersProvider::SetAndSaveLastUpdateTimestamp(std::int64_t timestamp, SavedCallback callback,
                                                                         bool) {
    _lastUpdateTimestamp = timestamp;
    Answer(callback, true);
}

void TemporaryDataPointParametersProvider::SetAndSaveStringParameter(const std::string& key, const std::string& value,
                                                                     SavedCallback callback, bool) {
    _parameters[key] = value;
    Answer(callback, true);
}

void TemporaryDataPointParametersProvider::SetAndSaveBoolParameter(const std::string& key, bool value,
                                                                   SavedCallback callback) {
    _parameters[key] = value ? "true" : "false";
    Answer(callback, true);
}

// An unknown key reads as an empty string, just like a stored empty one; ContainsParameter tells
// them apart. Looking it up with find adds no entry.
std::string TemporaryDataPointParametersProvider::GetStringParameter(const std::string& key) const {
    const auto found = _parameters.find(key);
    return found == _parameters.end() ? std::string() : found->second;
}

// Only the exact text "true" counts, so "True", "1" and an unknown key all read as false.
bool TemporaryDataPointParametersProvider::GetBoolParameter(const std::string& key) const {
    return GetStringParameter(key) == "true";
}

}  // namespace Helvanta::DataPoints
