/*
 * Defines one interface for the values kept beside a data point and two ways to hold them, so that
 * its user need not know whether they are saved. The usual path is to ask IsInitialized, subscribe
 * to both events and call Initialize if needed, then read and write. The plain setters change a
 * value without asking for a save, while the SetAndSave methods also report the outcome to their
 * callback. The container version takes its keys from the provider it refers to; the in-memory one
 * is ready from construction.
 */
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/rx/Event.h"
#include "sdk/data/properties/Properties.h"

namespace Helvanta::DataPoints {

class DataPointDataProvider;

// What a data-point provider keeps besides the data: which data point it uses, the backend's time of the last
// synchronisation, and switches of its own.
class IDataPointParametersProvider {
public:
    using SavedCallback = std::function<void(bool success)>;
    // Virtual, so that deleting an implementation through this interface runs its own destructor.
    virtual ~IDataPointParametersProvider() = default;

    // Ask IsInitialized before waiting for either event, since an implementation that is ready
    // from the start may raise neither.
    virtual const Event<>& InitializeSucceeded() const = 0;
    virtual const Event<>& InitializeFailed() const = 0;
    virtual bool IsInitialized() const = 0;
    virtual std::string DataPointId() const = 0;
    virtual void SetDataPointId(const std::string& id) = 0;
    // Both implementations start from 0 when no time has been set.
    virtual std::int64_t LastUpdateTimestamp() const = 0;
    virtual void SetLastUpdateTimestamp(std::int64_t timestamp) = 0;
    virtual void Initialize() = 0;
    virtual void SetAndSaveDataPointId(const std::string& id, SavedCallback callback) = 0;
    // `atOnce` writes the value out on the main thread and hands it to its store now, for a start that waits for it.
    virtual void SetAndSaveLastUpdateTimestamp(std::int64_t timestamp, SavedCallback callback, bool atOnce) = 0;
    virtual void SetAndSaveStringParameter(const std::string& key, const std::string& value, SavedCallback callback,
                                           bool atOnce) = 0;
    virtual void SetAndSaveBoolParameter(const std::string& key, bool value, SavedCallback callback) = 0;
    virtual std::string GetStringParameter(const std::string& key) const = 0;
    virtual bool GetBoolParameter(const std::string& key) const = 0;
    virtual bool ContainsParameter(const std::string& key) const = 0;
};

// The values of a provider that the data layer made, kept for good in the SDK's internal container under keys of
// its data identifier and profile: "<profile>#dataPointId_<data id>" and "...lastDataPointUpdateTimestamp_<data id>".
class ContainerDataPointParametersProvider final : public IDataPointParametersProvider {
public:
    // The text around "{0}" is part of the key a value is saved under, so changing it would leave
    // values saved earlier out of reach.
    static constexpr const char* DataPointIdKeyFormat = "dataPointId_{0}";
    static constexpr const char* LastUpdateTimestampKeyFormat = "lastDataPointUpdateTimestamp_{0}";

    // Only binds the reference and reads no identifier yet, so the provider may still be under
    // construction at this point.
    explicit ContainerDataPointParametersProvider(const DataPointDataProvider& provider);

    // The static members need no provider object, so the saved id or time of any data identifier
    // and profile can be reached by naming the two.
    static std::string CreatePropertyKey(const std::string& dataIdentifier, const std::string& profileIdentifier,
                                         const char* propertyKeyFormat);
    static std::shared_ptr<SmartProperty<std::string>> GetProfileDataPointIdProperty(
        const std::string& dataIdentifier, const std::string& profileIdentifier);
    static std::shared_ptr<SmartProperty<std::int64_t>> GetProfileLastUpdateTimestampProperty(
        const std::string& dataIdentifier, const std::string& profileIdentifier);

    const Event<>& InitializeSucceeded() const override { return _initializeSucceeded; }
    const Event<>& InitializeFailed() const override { return _initializeFailed; }
    bool IsInitialized() const override;
    std::string DataPointId() const override { return IdProperty()->Value(); }
    void SetDataPointId(const std::string& id) override { IdProperty()->SetValue(id); }
    std::int64_t LastUpdateTimestamp() const override { return TimestampProperty()->Value(); }
    void SetLastUpdateTimestamp(std::int64_t timestamp) override { TimestampProperty()->SetValue(timestamp); }
    // Subscribes before it asks for the containers, so that one that is ready at once is still heard.
    void Initialize() override;
    void SetAndSaveDataPointId(const std::string& id, SavedCallback callback) override;
    void SetAndSaveLastUpdateTimestamp(std::int64_t timestamp, SavedCallback callback, bool atOnce) override;
    void SetAndSaveStringParameter(const std::string& key, const std::string& value, SavedCallback callback,
                                   bool atOnce) override;
    void SetAndSaveBoolParameter(const std::string& key, bool value, SavedCallback callback) override;
    std::string GetStringParameter(const std::string& key) const override;
    bool GetBoolParameter(const std::string& key) const override;
    bool ContainsParameter(const std::string& key) const override;

private:
    std::shared_ptr<SmartProperty<std::string>> IdProperty() const;
    std::shared_ptr<SmartProperty<std::int64_t>> TimestampProperty() const;
    std::vector<std::string> RequiredDataContainersKeys() const;
    // Saves of the id and of bool parameters leave `atOnce` out and so ask for no immediate write;
    // saves of the time and of strings pass on their caller's choice.
    static void SaveProperty(const std::string& key, SavedCallback callback, bool atOnce = false);

    // Not owned. The provider must outlive this object, because its identifiers are read again at
    // each save of the id or the time.
    const DataPointDataProvider& _provider;
    // Mutable because const readers such as DataPointId fill it on first use. Null means not
    // looked up yet; afterwards the same property serves reads and writes.
    mutable std::shared_ptr<SmartProperty<std::string>> _dataPointIdProperty;
    mutable std::shared_ptr<SmartProperty<std::int64_t>> _lastUpdateTimestampProperty;
    // How many containers have yet to report to Initialize. The outcome is raised when it falls to
    // 0.
    int _waitingFor = 0;
    // Cleared when a wait begins and read only when the last report is in.
    bool _anyFailed = false;
    // Holds the two container subscriptions during a wait and is emptied just before the outcome
    // is raised, so later container reports are not counted.
    DisposableGroup _containerEvents;
    Event<> _initializeSucceeded;
    Event<> _initializeFailed;
};

// The values of a provider that works on a data point the caller chose, in memory only.
class TemporaryDataPointParametersProvider final : public IDataPointParametersProvider {
public:
    // Takes the id by value and moves it in, so a temporary string is not copied.
    explicit TemporaryDataPointParametersProvider(std::string dataPointId) : _dataPointId(std::move(dataPointId)) {}

    // Both getters give the same event, which this class never raises, not even from Initialize.
    // Code that waits for it without asking IsInitialized first would wait forever.
    const Event<>& InitializeSucceeded() const override { return _never; }
    const Event<>& InitializeFailed() const override { return _never; }
    bool IsInitialized() const override { return true; }
    std::string DataPointId() const override { return _dataPointId; }
    void SetDataPointId(const std::string& id) override { _dataPointId = id; }
    std::int64_t LastUpdateTimestamp() const override { return _lastUpdateTimestamp; }
    void SetLastUpdateTimestamp(std::int64_t timestamp) override { _lastUpdateTimestamp = timestamp; }
    void Initialize() override {}
    void SetAndSaveDataPointId(const std::string& id, SavedCallback callback) override;
    void SetAndSaveLastUpdateTimestamp(std::int64_t timestamp, SavedCallback callback, bool atOnce) override;
    void SetAndSaveStringParameter(const std::string& key, const std::string& value, SavedCallback callback,
                                   bool atOnce) override;
    void SetAndSaveBoolParameter(const std::string& key, bool value, SavedCallback callback) override;
    std::string GetStringParameter(const std::string& key) const override;
    bool GetBoolParameter(const std::string& key) const override;
    bool ContainsParameter(const std::string& key) const override { return _parameters.contains(key); }

private:
    std::string _dataPointId;
    std::int64_t _lastUpdateTimestamp = 0;
    // Strings and bools share this map, bools as "true" or "false", so a key holds one value,
    // whichever setter wrote it last.
    std::map<std::string, std::string> _parameters;
    Event<> _never;
};

}  // namespace Helvanta::DataPoints
