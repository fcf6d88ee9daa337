#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/async/Task.h"
#include "engine/storage/KeyValueStore.h"

// The values of a cloud save, by full key.
class ICloudValues {
public:
    virtual ~ICloudValues() = default;
    virtual std::optional<KeyValueStore::Value> GetProperty(const std::string& key) const = 0;
};

// What the save store needs of a cloud service to mirror the keys that carry the cloud mark.
class ICloudMirror : public ICloudValues {
public:
    virtual void SaveData(const std::string& key, const KeyValueStore::Value& value) = 0;
    // Completes when the service has reported; keys that it does not hold are ignored.
    virtual Task<> ClearKeysAsync(std::vector<std::string> keys) = 0;
    virtual void ClearData(std::function<void(bool success)> callback) = 0;

    // Uploads on the next frame, merging the requests made until then.
    virtual void SaveDataPoint() = 0;
    virtual void SaveDataPointNow() = 0;

    // Whether what it holds is this device's own copy of the save, which the game's own save is always written ahead
    // of, rather than a document that came from elsewhere in its place.
    virtual bool HoldsThisDevicesCopy() const { return false; }
    // Whether what it holds is a document of the service's in place of this device's copy, which could not be read.
    virtual bool HoldsServersCopy() const { return false; }
    // Then: whether the game's own save is kept over it (true) or gives way to it (false), where only one of the two
    // moved on since the device last held a save alike with the service, or both hold one save. Nothing where only
    // the player can tell.
    virtual std::optional<bool> KeepsOwnSaveOverIt() const { return std::nullopt; }
    // Asks the player which to keep; true for the game's own save.
    virtual Task<bool> AsksToKeepOwnSaveOverIt() { co_return true; }
    // The game's own save and what it holds were made alike, one written from the other (`gameTookIt` where the
    // game's was): it holds this device's copy from here on.
    virtual void CopyIsThisDevicesAgain(bool gameTookIt) { (void)gameTookIt; }
};
