#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/async/Task.h"
#include "engine/core/reflection/Enum.h"

// The game services' saved games of the player signed in on this device (GameServicesPlatform), played by the
// profile: each saved game is one file in "saved-games/<player id>/" of the data folder. Opening a saved game that
// holds two versions (one written on this device and not merged, one in the cloud) reports a conflict first and
// completes only once it is resolved. Tests stage such versions, and the failures of single calls.
// Answers come on a later frame, on the main thread. The game's platform is Engine::Get<SavedGamesPlatform>().
enum class SavedGameStatus : int {
    Success = 1,
    TimeoutError = -1,
    InternalError = -2,
    AuthenticationError = -3,
    BadInputError = -4,
};
DESCRIBE_ENUM(SavedGameStatus, Success, TimeoutError, InternalError, AuthenticationError, BadInputError);

// An opened saved game. A commit closes it.
struct SavedGameHandle {
    std::string name;
    bool isOpen = true;
    // Which of a conflict's versions it is: 0 for the cloud's, 1 for the unmerged one.
    int version = 0;
};

class SavedGamesPlatform;

// A saved game whose two versions differ. Resolving it with a handle that is none of its two versions throws
// std::invalid_argument; otherwise the chosen bytes become the saved game, and the open that met it completes.
class SavedGameConflict {
public:
    std::shared_ptr<SavedGameHandle> baseHandle, unmergedHandle;
    std::string baseData, unmergedData;

    void ResolveConflict(const std::shared_ptr<SavedGameHandle>& chosen, const std::string& data);

private:
    friend class SavedGamesPlatform;
    std::function<void(const std::string& data)> _resolved;
    bool _isResolved = false;
};

class SavedGamesPlatform : public Object {
public:
    enum class Call { Fetch, Open, Read, Commit };
    using ConflictCallback = std::function<void(std::shared_ptr<SavedGameConflict>)>;

    void FetchAllSavedGames(std::function<void(SavedGameStatus, std::vector<std::string>)> callback);
    // A conflict goes to `onConflict` before the open completes.
    void Open(const std::string& name, ConflictCallback onConflict,
              std::function<void(SavedGameStatus, std::shared_ptr<SavedGameHandle>)> callback);
    void ReadBinaryData(std::shared_ptr<SavedGameHandle> handle,
                        std::function<void(SavedGameStatus, std::string)> callback);
    void CommitUpdate(std::shared_ptr<SavedGameHandle> handle, std::string data,
                      std::function<void(SavedGameStatus)> callback);

    // For tests: the next open of `name` meets a conflict with this unmerged version; the next call of a kind fails.
    void StageUnmergedVersion(const std::string& name, std::string data) { _unmerged[name] = std::move(data); }
    void FailNext(Call call, SavedGameStatus status, int times = 1) { _failures[call] = {status, times}; }
    // What the cloud holds, or nothing.
    std::optional<std::string> Stored(const std::string& name) const;

private:
    Task<> OpenAsync(std::string name, ConflictCallback onConflict,
                     std::function<void(SavedGameStatus, std::shared_ptr<SavedGameHandle>)> callback);
    // The status that a call gets before it does anything: a staged failure, or no player.
    SavedGameStatus Precondition(Call call);
    std::filesystem::path FileOf(const std::string& name) const;
    void Store(const std::string& name, const std::string& data);

    std::map<std::string, std::string> _unmerged;
    std::map<Call, std::pair<SavedGameStatus, int>> _failures;
};
