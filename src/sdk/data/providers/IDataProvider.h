#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/rx/Event.h"
#include "sdk/data/DataOperationResult.h"
#include "sdk/data/config/DataConfigNode.h"
#include "sdk/data/providers/TextEntries.h"

namespace Helvanta::Data {

class IDataProvider;

// One profile's two sides of a conflict: the data in use, and the other copy.
struct ConflictingDataProviders {
    std::shared_ptr<IDataProvider> CurrentDataProvider;
    std::shared_ptr<IDataProvider> AlternativeDataProvider;
};
using ConflictingProvidersByProfile = std::map<std::string, ConflictingDataProviders>;

// What a provider offers to do about a conflict; the application's choice calls exactly one.
struct ConflictActions {
    std::function<void()> useCurrent;
    std::function<void()> useAlternative;
    std::function<void()> failed;
};

// Where a container's text is kept. Every callback may be empty, when nobody waits for the outcome.
class IDataProvider {
public:
    virtual ~IDataProvider() = default;

    virtual const Event<>& DataUpdated() const = 0;
    virtual const Event<std::string>& PropertyDataUpdated() const = 0;
    virtual const Event<>& WillCheckDataConflict() const = 0;
    virtual const Event<>& DataConflictChecked() const = 0;
    virtual const Event<ConflictingProvidersByProfile, ConflictActions>& DataUpdateConflict() const = 0;
    // Whether the core must restart, and an error text that is empty on success.
    virtual const Event<bool, std::string>& DataConflictResolutionFinished() const = 0;

    virtual bool IsInitialized() const = 0;
    virtual bool IsAvailable() const = 0;
    virtual Object* FormatterObject() const = 0;
    virtual void SetFormatterObject(std::shared_ptr<Object> formatter) = 0;
    virtual const std::string& DataIdentifier() const = 0;
    virtual void SetDataIdentifier(std::string identifier) = 0;
    virtual const std::string& ProfileIdentifier() const = 0;
    virtual void SetProfileIdentifier(std::string identifier) = 0;
    virtual Configuration::SerializationFormat SerializationFormat() const = 0;
    virtual void SetSerializationFormat(Configuration::SerializationFormat format) = 0;

    virtual void Initialize(ResultCallback callback) = 0;
    virtual void Initialize(bool readOnly, ResultCallback callback) = 0;
    virtual void Deinitialize() = 0;
    // Calls back with (success, isEmpty).
    virtual void IsProfileEmpty(const std::string& profileIdentifier, std::function<void(bool, bool)> callback) = 0;
    virtual void DeleteProfileData(const std::string& profileIdentifier, ResultCallback callback) = 0;
    virtual void LoadAll() = 0;
    virtual void Load(const std::string& key) = 0;
    virtual void CanSave(ResultCallback callback) = 0;
    virtual void SaveAll(ResultCallback callback) = 0;
    virtual void SaveProperties(const std::vector<std::string>& keys, ResultCallback callback) = 0;
    virtual void SaveProperty(const std::string& key, ResultCallback callback) = 0;
    virtual void DeleteAll(ResultCallback callback) = 0;
    // Keeps a copy of everything stored, where no later save overwrites it, before unreadable data is replaced.
    virtual void KeepUnreadableCopy() = 0;
};

// A provider whose own write can make a container's texts, where that write runs: the records then go to the disk and
// on without the texts coming back to the frame in between. Every check happens first on the frame; the texts reach
// the provider's formatter only as the write lands.
class IMakesTextsAsItWrites {
public:
    virtual ~IMakesTextsAsItWrites() = default;
    // Whether a save of the whole container may go that way now.
    virtual bool MakesTextsAsItWrites() = 0;
    // As SaveAll, with the texts that `make` lays out by key, as the formatter keeps them, on the write's worker.
    virtual void SaveAllAsItWrites(std::function<TextEntries()> make, ResultCallback callback) = 0;
};

}  // namespace Helvanta::Data
