/*
 * Keeps the saved game as a key/value map in memory and moves it between the device and the
 * platform's saved-games client. Start signs in, opens the saved game and reads it; until then the
 * getters and setters log a warning and fall back. Client callbacks become awaitable tasks, so
 * each flow runs as one coroutine from request to answer. Edits touch memory alone until Commit
 * writes the whole map. _isReady guarantees that the map exists, while _isRead tells whether the
 * cloud's data is in it; edits made without that data are replayed after the next successful read.
 */
#include "sdk/cloudsave/AndroidCloudSaveService.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/core/reflection/Describe.h"
#include "sdk/cloudsave/CloudSaveUtility.h"
#include "sdk/core/Core.h"
#include "sdk/core/log/Log.h"
#include "sdk/gameservices/IGameServicesService.h"

namespace Helvanta::CloudSave::Android {

DESCRIBE(AndroidCloudSaveService) {}

namespace {

constexpr const char* Name = "AndroidCloudSaveService";

std::string StatusName(SavedGameStatus status) { return std::string(Enum::Name(status)); }

// A callback of the game services, as a task.
template <class... Results>
struct Answer {
    // Results travel as a tuple even when there is just one, so callers unpack them with a
    // structured binding.
    TaskCompletionSource<std::tuple<Results...>> source;
    // The returned closure holds its own copy of the source and therefore doesn't depend on this
    // object's lifetime. Both copies lead to the same task, which is how the values reach the
    // waiting coroutine.
    auto Callback() const {
        return [source = source](Results... results) { source.TrySetResult(std::tuple(std::move(results)...)); };
    }
};

}  // namespace

// The resolver.

AndroidCloudSaveConflictResolver::AndroidCloudSaveConflictResolver(
    std::shared_ptr<SavedGameConflict> conflict,
    std::function<void(AndroidCloudSaveConflictResult)> resolvementCallback)
    : _conflict(std::move(conflict)), _resolvementCallback(std::move(resolvementCallback)) {}

// Empty bytes and bytes that can't be parsed both give nullopt, so whoever compares the two sides
// sees "no snapshot" instead of an exception. Only the parse failure is logged.
std::optional<CloudMap> AndroidCloudSaveConflictResolver::Snapshot(const std::string& bytes) {
    if (bytes.empty()) return std::nullopt;
    try {
        return CloudSaveUtility::Read(bytes);
    } catch (const std::exception& error) {
        Log::ErrorFormat("{0} :: {1} :: {2}.", Name, "Snapshot", error.what());
        return std::nullopt;
    }
}

const std::optional<CloudMap>& AndroidCloudSaveConflictResolver::RemoteSnapshot() {
    // The outer optional says whether parsing was tried, the inner one whether it gave a map. A
    // side that can't be read is therefore parsed and logged once, not on each call.
    if (!_remoteSnapshot) _remoteSnapshot = Snapshot(_conflict->baseData);
    return *_remoteSnapshot;
}

const std::optional<CloudMap>& AndroidCloudSaveConflictResolver::LocalSnapshot() {
    if (!_localSnapshot) _localSnapshot = Snapshot(_conflict->unmergedData);
    return *_localSnapshot;
}

// Hands the chosen version's handle and bytes back to the conflict, then tells the outcome twice:
// to the callback given at construction, and to the caller as the return value. An
// invalid_argument becomes Error and false; other exceptions pass through to the caller.
bool AndroidCloudSaveConflictResolver::Resolve(AndroidCloudSaveConflictResult choice) {
    const bool local = choice == AndroidCloudSaveConflictResult::Local;
    try {
        _conflict->ResolveConflict(local ? _conflict->unmergedHandle : _conflict->baseHandle,
                                   local ? _conflict->unmergedData : _conflict->baseData);
    } catch (const std::invalid_argument&) {
        if (_resolvementCallback) _resolvementCallback(AndroidCloudSaveConflictResult::Error);
        return false;
    }
    if (_resolvementCallback) _resolvementCallback(choice);
    return true;
}

void AndroidCloudSaveConflictResolver::UseRemote(std::function<void(bool)> callback) {
    const bool accepted = Resolve(AndroidCloudSaveConflictResult::Remote);
    if (callback) callback(accepted);
}

void AndroidCloudSaveConflictResolver::UseLocal(std::function<void(bool)> callback) {
    const bool accepted = Resolve(AndroidCloudSaveConflictResult::Local);
    if (callback) callback(accepted);
}

Task<bool> AndroidCloudSaveConflictResolver::UseRemoteAsync() {
    // The choice is carried out before the task is made, so the task is already finished when the
    // caller gets it.
    return Task<bool>::FromResult(Resolve(AndroidCloudSaveConflictResult::Remote));
}

Task<bool> AndroidCloudSaveConflictResolver::UseLocalAsync() {
    return Task<bool>::FromResult(Resolve(AndroidCloudSaveConflictResult::Local));
}

// The service: its start.

void AndroidCloudSaveService::OnInitialize() { Start().Forget(); }

void AndroidCloudSaveService::OnDeinitialize() {
    // Raised before the flag falls, so listeners can still see the cloud as available here; by the
    // time of Deinitialized, IsCloudAvailable answers false.
    WillDeinitialize();
    _isInitialized = false;
    Log::Info("AndroidCloudSaveService deinitialized.");
    Deinitialized();
}

Task<> AndroidCloudSaveService::Start() {
    WillInitialize();
    // Without a login the start ends here: _isReady stays false and Ready is not raised.
    if (!co_await GetSavedGamesClient()) {
        Log::Error("Google Play Games login failed, cannot connect to cloud services.");
        InitializationFailed();
        co_return;
    }
    Answer<SavedGameStatus, std::vector<std::string>> fetched;
    _savedGameClient->FetchAllSavedGames(fetched.Callback());
    const auto [status, names] = co_await fetched.source.GetTask();
    Log::InfoFormat("{0} :: {1} :: {2}.", Name, "OnFetchedStates", StatusName(status));
    // A failed fetch is logged but doesn't stop the start. The saved game is opened by its profile
    // name below, not through the fetched list.
    if (status != SavedGameStatus::Success)
        Log::ErrorFormat("{0} :: {1} :: Cannot fetch save states. Reason: {2}.", Name, "OnFetchedStates",
                         StatusName(status));
    _isInitialized = true;
    InitializationSucceeded();
    // Open answers true even when the read inside it failed, so the service still becomes ready,
    // with a map that counts as unread. If opening itself fails, Ready is not raised and the
    // setters and saves keep refusing.
    if (!co_await Open(true)) co_return;
    _isReady = true;
    _ready();
}

// Gives false when there is no account service or the login fails. With an account that isn't
// signed in yet, it waits for whichever login event comes first, without a time limit.
Task<bool> AndroidCloudSaveService::GetSavedGamesClient() {
    const Ref<GameServices::IGameServicesService> account = Core::GetService<GameServices::IGameServicesService>();
    bool signedIn = account && account->IsLoggedIn();
    if (account && !signedIn) {
        Log::Info("AndroidCloudSaveService :: GetSavedGamesClient :: Waiting for Game Services login.");
        const int first =
            co_await WhenAny(Task<>(NextValue(account->LogInSuccessful())), Task<>(NextValue(account->LogInFailed())));
        // WhenAny gives the position of the task that finished first: 0 is LogInSuccessful, 1 is
        // LogInFailed.
        signedIn = first == 0;
    }
    _savedGameClient = &Engine::Get<SavedGamesPlatform>();
    co_return signedIn;
}

// Opens the saved game named after the current save profile and keeps its handle for reading and
// committing. The result speaks for the opening alone, not for the read that may follow it.
Task<bool> AndroidCloudSaveService::Open(bool read) {
    const std::string profile = CloudSaveUtility::GetSaveProfile();
    Log::Info("AndroidCloudSaveService :: OpenInternal :: Opening " + profile + " save state.");
    Answer<SavedGameStatus, std::shared_ptr<SavedGameHandle>> opened;
    const Ref<AndroidCloudSaveService> self(this);
    _savedGameClient->Open(
        profile,
        [self](std::shared_ptr<SavedGameConflict> conflict) {
            if (self) self->OnConflict(std::move(conflict)).Forget();
        },
        opened.Callback());
    const auto [status, handle] = co_await opened.source.GetTask();
    Log::InfoFormat("{0} :: {1} :: {2}.", Name, "OnOpened", StatusName(status));
    if (status != SavedGameStatus::Success) {
        Log::ErrorFormat("{0} :: {1} :: Failed to load saved state. Reason: {2}.", Name, "OnOpened",
                         StatusName(status));
        co_return false;
    }
    _savedGameMetadata = handle;
    Log::Info("AndroidCloudSaveService :: OnOpened :: Opened new metadata.");
    if (read) {
        Log::Info("AndroidCloudSaveService :: OnOpened :: Reading state data.");
        co_await Read();
        Log::Info("AndroidCloudSaveService :: OnOpened :: Data read.");
    }
    co_return true;
}

// Loads the saved game into _cache. Both outcomes leave _cache holding a map, and since _isReady
// is set only after a first pass through here, the other methods may dereference _cache once
// _isReady is true.
Task<bool> AndroidCloudSaveService::Read() {
    Answer<SavedGameStatus, std::string> loaded;
    _savedGameClient->ReadBinaryData(_savedGameMetadata, loaded.Callback());
    const auto [status, bytes] = co_await loaded.source.GetTask();
    Log::InfoFormat("{0} :: {1} :: {2}.", Name, "OnDataLoaded", StatusName(status));
    std::optional<CloudMap> read;
    if (status != SavedGameStatus::Success) {
        Log::ErrorFormat("{0} :: {1} :: Data could not be loaded. Reason: {2}.", Name, "OnDataLoaded",
                         StatusName(status));
    } else if (bytes.empty()) {
        Log::Warning("AndroidCloudSaveService :: OnDataLoaded :: No saved data.");
        // A saved game without bytes is a successful read of an empty map, unlike a failure, which
        // leaves the optional unset. A new player can therefore commit at once.
        read.emplace();
    } else {
        try {
            read = CloudSaveUtility::Read(bytes);
            Log::Info("AndroidCloudSaveService :: OnDataLoaded :: Data loaded.");
        } catch (const std::exception& error) {
            Log::ErrorFormat("{0} :: {1} :: Data could not be loaded. Reason: {2}.", Name, "OnDataLoaded",
                             error.what());
        }
    }
    if (!read) {
        // Unread: the device's writes go on in memory and are kept apart, to go over the cloud's map once it is read.
        _isRead = false;
        // A map already in memory is kept, because it holds what the device has written so far.
        if (!_cache) _cache.emplace();
        co_return false;
    }
    if (!_isRead) {
        // The clear comes first, since Clear also drops the changes noted before it and those left
        // are all newer. With {a:1, b:2} in the cloud, Clear followed by c=3 gives {c:3}; removing
        // a and setting c=3 without a clear gives {b:2, c:3}.
        if (_clearedWhileUnread) read->clear();
        for (auto& [key, value] : _unreadChanges) {
            if (value) {
                (*read)[key] = std::move(*value);
            } else {
                read->erase(key);
            }
        }
        _unreadChanges.clear();
        _clearedWhileUnread = false;
    }
    // Replaces the map used while unread. Nothing is lost, as its edits have just been laid over
    // the cloud's data.
    _cache = std::move(*read);
    _isRead = true;
    co_return true;
}

// Committing.

Task<bool> AndroidCloudSaveService::SaveAsync() {
    // Stops a commit before Start has produced a map to write.
    if (!_isReady) {
        Log::Warning("AndroidCloudSaveService :: SaveAsync :: Data cache is not ready yet.");
        co_return false;
    }
    co_return co_await Commit();
}

// The callback gets the result of the commit; when the service isn't ready, it is not called.
void AndroidCloudSaveService::Save(std::function<void(bool)> callback) {
    if (!_isReady) return Log::Warning("AndroidCloudSaveService :: Save :: Data cache is not ready yet.");
    // The lambda captures nothing and takes its data as parameters, because a coroutine copies
    // parameters into its own frame. Captures would live in the temporary lambda, which is gone
    // once this statement ends, while the commit may still be waiting.
    [](Ref<AndroidCloudSaveService> self, std::function<void(bool)> done) -> Task<> {
        const bool committed = co_await self->Commit();
        if (done) done(committed);
    }(Ref<AndroidCloudSaveService>(this), std::move(callback))
                                                                                 .Forget();
}

Task<bool> AndroidCloudSaveService::Commit() {
    if (!_isRead) {
        // Reading first; until it works, nothing is written over the cloud's data.
        const bool reopened = (_savedGameMetadata && _savedGameMetadata->isOpen) || co_await Open(false);
        if (!reopened || !co_await Read()) {
            Log::ErrorFormat("{0} :: {1} :: Data failed to save. Reason: {2}.", Name, "OnSavedGameWritten",
                             "the saved game has not been read");
            co_return false;
        }
    }
    // A successful commit drops the handle, so the first save can use the one from Start, while
    // the next has to open the saved game again here.
    if (!_savedGameMetadata || !_savedGameMetadata->isOpen) co_await Open(false);
    Answer<SavedGameStatus> written;
    _savedGameClient->CommitUpdate(_savedGameMetadata, CloudSaveUtility::Write(*_cache), written.Callback());
    const auto [status] = co_await written.source.GetTask();
    Log::InfoFormat("{0} :: {1} :: {2}.", Name, "OnSavedGameWritten", StatusName(status));
    if (status != SavedGameStatus::Success) {
        Log::ErrorFormat("{0} :: {1} :: Data failed to save. Reason: {2}.", Name, "OnSavedGameWritten",
                         StatusName(status));
        co_return false;
    }
    Log::Info("AndroidCloudSaveService :: OnSavedGameWritten :: Data saved.");
    // Makes the next commit open a new handle. After a failed write the handle is kept, and the
    // next commit looks at isOpen to decide.
    _savedGameMetadata.reset();
    co_return true;
}

// Conflicts.

Task<> AndroidCloudSaveService::OnConflict(std::shared_ptr<SavedGameConflict> conflict) {
    auto resolver = std::make_shared<AndroidCloudSaveConflictResolver>(std::move(conflict), &OnConflictResolved);
    if (!_saveConflicted.HasSubscribers()) {
        Log::Warning(
            "AndroidCloudSaveService :: OnConflict :: No subscribers to conflict resolution. Waiting for "
            "subscription.");
        const double since = Time::RealTime();
        while (!_saveConflicted.HasSubscribers()) {
            if (Time::RealTime() - since > SubscriptionWaitSeconds) {
                Log::Warning("AndroidCloudSaveService :: OnConflict :: Subscription waiting period ended.");
                Log::Error("Conflict resolution cannot be resolved without event subscription.");
                co_return;
            }
            // Waits in real time, the same clock the limit above is measured with.
            co_await Delay(SubscriptionPollSeconds, TimeKind::Real);
        }
    }
    // Subscribers share ownership of the resolver, so they may keep it and decide later.
    _saveConflicted(resolver);
}

// Being static, it ties the resolver to no service object, so a resolver kept by a subscriber can
// still report after the service is gone.
void AndroidCloudSaveService::OnConflictResolved(AndroidCloudSaveConflictResult result) {
    if (result == AndroidCloudSaveConflictResult::Error)
        Log::Error("AndroidCloudSaveService :: OnConflictResolved :: Conflict error.");
}

// The map.

void AndroidCloudSaveService::SetValue(const std::string& key, CloudValue value) {
    if (!_isReady) return Log::Warning("AndroidCloudSaveService :: SetValue :: Data cache is not ready yet.");
    // Noted as well as written to the map: the map serves reads now, and the note survives the
    // next read, which replaces the map. The copy has to be made before the value is moved below.
    if (!_isRead) _unreadChanges[key] = value;
    (*_cache)[key] = std::move(value);
}

// Looks up a value of exactly type T. A missing key, another stored type or a service that isn't
// ready gives the default, each with its own log entry; typeName is used for the log alone.
template <class T>
T AndroidCloudSaveService::TryGetValue(const std::string& key, T defaultValue, const char* typeName) {
    if (!_isReady) {
        Log::Warning("AndroidCloudSaveService :: TryGetValue :: Data cache is not ready yet. Returning default value.");
        return defaultValue;
    }
    const auto found = _cache->find(key);
    if (found == _cache->end()) {
        Log::Warning("AndroidCloudSaveService :: TryGetValue :: No " + key + " in cache. Returning default value.");
        return defaultValue;
    }
    // get_if doesn't convert between types: a 5 stored with SetInt and asked for with GetFloat
    // gives the default, not 5.0.
    if (const T* value = std::get_if<T>(&found->second)) return *value;
    Log::ErrorFormat("{0} :: {1} :: Cannot cast value of {2} to {3}. {4}.", Name, "TryGetValue", key, typeName,
                     "The stored value is of another kind");
    return defaultValue;
}

std::string AndroidCloudSaveService::GetString(const std::string& key, const std::string& defaultValue) {
    return TryGetValue<std::string>(key, defaultValue, "String");
}

CloudBytes AndroidCloudSaveService::GetBytes(const std::string& key) {
    // A missing key and stored empty bytes look the same to the caller; only the missing key is
    // logged.
    return TryGetValue<CloudBytes>(key, {}, "Byte[]");
}

std::int32_t AndroidCloudSaveService::GetInt(const std::string& key, std::int32_t defaultValue) {
    return TryGetValue<std::int32_t>(key, defaultValue, "Int32");
}

float AndroidCloudSaveService::GetFloat(const std::string& key, float defaultValue) {
    return TryGetValue<float>(key, defaultValue, "Single");
}

std::vector<std::string> AndroidCloudSaveService::GetAllKeys() {
    if (!_isReady) {
        Log::Warning("AndroidCloudSaveService :: GetAllKeys :: Data cache is not ready yet. Returning empty array.");
        return {};
    }
    std::vector<std::string> keys;
    for (const auto& entry : *_cache) keys.push_back(entry.first);
    return keys;
}

void AndroidCloudSaveService::Clear() {
    if (!_isReady) return Log::Warning("AndroidCloudSaveService :: Clear :: Data cache is not ready yet.");
    if (!_isRead) {
        // Earlier changes would be wiped by the clear anyway, so they are dropped and the flag
        // stands for them. Changes made from now on are noted on top of it.
        _unreadChanges.clear();
        _clearedWhileUnread = true;
    }
    _cache->clear();
}

void AndroidCloudSaveService::RemoveKey(const std::string& key) {
    if (!_isReady) return Log::Warning("Android cloud save is not initialized.");
    // The empty optional marks a removal. Without it, the key would come back with the cloud's map
    // at the next successful read.
    if (!_isRead) _unreadChanges[key] = std::nullopt;
    _cache->erase(key);
}

}  // namespace Helvanta::CloudSave::Android
