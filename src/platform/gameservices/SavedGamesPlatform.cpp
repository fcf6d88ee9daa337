/*
 * Keeps the saved games as files on this device and answers through callbacks. Each of the four
 * calls asks Precondition first, so a staged failure or a missing sign-in ends it before it
 * touches a file. What passes goes through FileOf, which places a name in the player's folder, and
 * then Stored or Store. An open hands out a handle, reads and commits work from it, and a
 * successful commit closes it. Open runs as a coroutine because a conflict can hold it up; the
 * other calls do their work at once and post only the answer.
 */
#include "platform/gameservices/SavedGamesPlatform.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/storage/AtomicFile.h"
#include "platform/gameservices/GameServicesPlatform.h"

namespace fs = std::filesystem;

namespace {

// Names as the game services take them: letters, digits and a few marks, so that a name is always a plain file name.
bool IsValidName(const std::string& name) {
    // No slash can pass and a leading dot is refused, so neither ".." nor a nested path can lead
    // FileOf out of the player's folder: "slot-1.sav" passes, ".sav" does not.
    return !name.empty() && name.size() <= 100 && std::ranges::all_of(name, [](char c) {
        // std::isalnum is undefined for a negative char, hence the cast.
        return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == '.';
    }) && name.front() != '.';
}

}  // namespace

void SavedGameConflict::ResolveConflict(const std::shared_ptr<SavedGameHandle>& chosen, const std::string& data) {
    // Handles are compared by address, so a copy with the same name and version is refused. A
    // second resolution throws as well.
    if (_isResolved || !chosen || (chosen != baseHandle && chosen != unmergedHandle))
        throw std::invalid_argument("The chosen version is not one of the conflict's");
    _isResolved = true;
    if (_resolved) _resolved(data);
}

SavedGameStatus SavedGamesPlatform::Precondition(Call call) {
    // A staged failure comes before the sign-in check. Staged with times 2, it fails two calls:
    // the count goes 2, 1, 0, and at 0 the entry is erased.
    if (const auto failure = _failures.find(call); failure != _failures.end()) {
        const SavedGameStatus status = failure->second.first;
        if (--failure->second.second <= 0) _failures.erase(failure);
        return status;
    }
    const GameServicesPlatform* account = Engine::Find<GameServicesPlatform>();
    return account && account->IsAuthenticated() ? SavedGameStatus::Success : SavedGameStatus::AuthenticationError;
}

fs::path SavedGamesPlatform::FileOf(const std::string& name) const {
    return Engine::Options().dataFolder / "saved-games" / Engine::Get<GameServicesPlatform>().UserId() / name;
}

std::optional<std::string> SavedGamesPlatform::Stored(const std::string& name) const {
    std::ifstream file(FileOf(name), std::ios::binary);
    if (!file) return std::nullopt;
    std::stringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

void SavedGamesPlatform::Store(const std::string& name, const std::string& data) {
    const fs::path file = FileOf(name);
    fs::create_directories(file.parent_path());
    AtomicFile written(file);
    written.Write(data);
    written.Commit();
}

void SavedGamesPlatform::FetchAllSavedGames(std::function<void(SavedGameStatus, std::vector<std::string>)> callback) {
    const SavedGameStatus status = Precondition(Call::Fetch);
    std::vector<std::string> names;
    std::error_code error;
    if (status == SavedGameStatus::Success) {
        // Only the parent of the made-up name is used. A folder that does not exist yet sets
        // `error` and gives an empty list, still with Success.
        for (const auto& entry : fs::directory_iterator(FileOf("x").parent_path(), error))
            names.push_back(entry.path().filename().string());
    }
    Engine::Post([callback = std::move(callback), status, names = std::move(names)] { callback(status, names); });
}

void SavedGamesPlatform::Open(const std::string& name, ConflictCallback onConflict,
                              std::function<void(SavedGameStatus, std::shared_ptr<SavedGameHandle>)> callback) {
    OpenAsync(name, std::move(onConflict), std::move(callback)).Forget();
}

Task<> SavedGamesPlatform::OpenAsync(std::string name, ConflictCallback onConflict,
                                     std::function<void(SavedGameStatus, std::shared_ptr<SavedGameHandle>)> callback) {
    // The checks run after this frame, so they see the sign-in and the staged failures of that
    // moment, not those of the call to Open.
    co_await NextFrame();
    SavedGameStatus status = Precondition(Call::Open);
    if (status == SavedGameStatus::Success && !IsValidName(name)) status = SavedGameStatus::BadInputError;
    if (status != SavedGameStatus::Success) co_return callback(status, nullptr);
    // Without an `onConflict` the unmerged version stays staged, and the open succeeds with the
    // stored one.
    if (const auto unmerged = _unmerged.find(name); unmerged != _unmerged.end() && onConflict) {
        auto conflict = std::make_shared<SavedGameConflict>();
        conflict->baseHandle = std::make_shared<SavedGameHandle>(SavedGameHandle{name, true, 0});
        conflict->unmergedHandle = std::make_shared<SavedGameHandle>(SavedGameHandle{name, true, 1});
        conflict->baseData = Stored(name).value_or(std::string());
        conflict->unmergedData = std::move(unmerged->second);
        // Taken off before the callback runs, so another open of the name does not meet the same
        // conflict again.
        _unmerged.erase(unmerged);
        const TaskCompletionSource<std::string> resolved;
        conflict->_resolved = [resolved](const std::string& data) { resolved.TrySetResult(data); };
        onConflict(conflict);
        // The open waits here, for many frames if need be, until ResolveConflict passes on the
        // chosen bytes.
        Store(name, co_await resolved.GetTask());
    }
    callback(SavedGameStatus::Success, std::make_shared<SavedGameHandle>(SavedGameHandle{name, true, 0}));
}

void SavedGamesPlatform::ReadBinaryData(std::shared_ptr<SavedGameHandle> handle,
                                        std::function<void(SavedGameStatus, std::string)> callback) {
    SavedGameStatus status = Precondition(Call::Read);
    if (status == SavedGameStatus::Success && (!handle || !handle->isOpen)) status = SavedGameStatus::BadInputError;
    // A saved game that has no file yet reads as empty bytes with Success.
    std::string data = status == SavedGameStatus::Success ? Stored(handle->name).value_or(std::string()) : "";
    Engine::Post([callback = std::move(callback), status, data = std::move(data)] { callback(status, data); });
}

void SavedGamesPlatform::CommitUpdate(std::shared_ptr<SavedGameHandle> handle, std::string data,
                                      std::function<void(SavedGameStatus)> callback) {
    SavedGameStatus status = Precondition(Call::Commit);
    if (status == SavedGameStatus::Success && (!handle || !handle->isOpen)) status = SavedGameStatus::BadInputError;
    if (status == SavedGameStatus::Success) {
        try {
            Store(handle->name, data);
            // Closed only once the bytes are stored: after a failed store the handle stays open
            // and can be committed again.
            handle->isOpen = false;
        } catch (const std::exception&) {
            status = SavedGameStatus::InternalError;
        }
    }
    Engine::Post([callback = std::move(callback), status] { callback(status); });
}
