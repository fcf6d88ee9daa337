#pragma once

#include <memory>
#include <optional>
#include <set>

#include "platform/gameservices/SavedGamesPlatform.h"
#include "sdk/cloudsave/ICloudSaveService.h"

namespace Helvanta::CloudSave::Android {

using CloudSaveInterface::CloudBytes;
using CloudSaveInterface::CloudMap;
using CloudSaveInterface::CloudValue;

enum class AndroidCloudSaveConflictResult : int { Remote = 0, Local = 1, Error = 2 };

// One conflict of the saved game: the version in the cloud (remote) and the one this device wrote without merging
// (local). The chosen version's bytes go back to the game services.
class AndroidCloudSaveConflictResolver final : public CloudSaveInterface::ICloudSaveConflictResolver {
public:
    AndroidCloudSaveConflictResolver(std::shared_ptr<SavedGameConflict> conflict,
                                     std::function<void(AndroidCloudSaveConflictResult)> resolvementCallback);

    const std::optional<CloudMap>& RemoteSnapshot() override;
    const std::optional<CloudMap>& LocalSnapshot() override;
    void UseRemote(std::function<void(bool)> callback) override;
    void UseLocal(std::function<void(bool)> callback) override;
    Task<bool> UseRemoteAsync() override;
    Task<bool> UseLocalAsync() override;

private:
    bool Resolve(AndroidCloudSaveConflictResult choice);
    static std::optional<CloudMap> Snapshot(const std::string& bytes);

    std::shared_ptr<SavedGameConflict> _conflict;
    std::function<void(AndroidCloudSaveConflictResult)> _resolvementCallback;
    std::optional<std::optional<CloudMap>> _remoteSnapshot, _localSnapshot;
};

// The saved game of the player's game-services account as a key/value map. It starts once the player has signed
// in: it opens the saved game, reads it into memory, and commits the whole map on request. When the saved game could
// not be read, the map counts as unread: it serves the device's writes, but nothing is committed until a read has
// succeeded, so that an empty map never takes the place of the cloud's data.
class AndroidCloudSaveService final : public CoreService, public CloudSaveInterface::ICloudSaveService {
    REFLECTED(AndroidCloudSaveService);

    // How long a conflict waits for someone to decide it, and how often it looks.
    static constexpr double SubscriptionWaitSeconds = 2.0;
    static constexpr double SubscriptionPollSeconds = 0.05;

    const Event<>& Ready() const override { return _ready; }
    const Event<std::shared_ptr<CloudSaveInterface::ICloudSaveConflictResolver>>& SaveConflicted() const override {
        return _saveConflicted;
    }
    bool IsReady() const override { return _isReady; }
    // Whether the last read of the saved game succeeded.
    bool IsRead() const { return _isRead; }
    void SetBytes(const std::string& key, CloudBytes bytes) override { SetValue(key, std::move(bytes)); }
    void SetString(const std::string& key, std::string text) override { SetValue(key, std::move(text)); }
    void SetInt(const std::string& key, std::int32_t value) override { SetValue(key, value); }
    void SetFloat(const std::string& key, float value) override { SetValue(key, value); }
    std::string GetString(const std::string& key, const std::string& defaultValue) override;
    CloudBytes GetBytes(const std::string& key) override;
    std::int32_t GetInt(const std::string& key, std::int32_t defaultValue) override;
    float GetFloat(const std::string& key, float defaultValue) override;
    std::vector<std::string> GetAllKeys() override;
    bool IsCloudAvailable() const override { return _isInitialized; }
    Task<bool> Synchronize() override { return SaveAsync(); }
    void Clear() override;
    void RemoveKey(const std::string& key) override;

    Task<bool> SaveAsync();
    void Save(std::function<void(bool)> callback);

    Event<> WillInitialize;
    Event<> InitializationSucceeded;
    Event<> InitializationFailed;
    Event<> WillDeinitialize;
    Event<> Deinitialized;

private:
    void OnInitialize() override;
    void OnDeinitialize() override;

    Task<> Start();
    Task<bool> GetSavedGamesClient();
    Task<bool> Open(bool read);
    Task<bool> Read();
    Task<bool> Commit();
    Task<> OnConflict(std::shared_ptr<SavedGameConflict> conflict);
    static void OnConflictResolved(AndroidCloudSaveConflictResult result);

    void SetValue(const std::string& key, CloudValue value);
    template <class T>
    T TryGetValue(const std::string& key, T defaultValue, const char* typeName);

    SavedGamesPlatform* _savedGameClient = nullptr;
    std::shared_ptr<SavedGameHandle> _savedGameMetadata;
    std::optional<CloudMap> _cache;
    bool _isReady = false;
    bool _isInitialized = false;
    bool _isRead = false;
    // While unread: what this device changed, to lay over the cloud's map once it is read.
    std::map<std::string, std::optional<CloudValue>> _unreadChanges;
    bool _clearedWhileUnread = false;

    Event<> _ready;
    Event<std::shared_ptr<CloudSaveInterface::ICloudSaveConflictResolver>> _saveConflicted;
};

}  // namespace Helvanta::CloudSave::Android
