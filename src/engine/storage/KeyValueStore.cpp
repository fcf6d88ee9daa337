#include "engine/storage/KeyValueStore.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <ranges>

#include "engine/core/Engine.h"
#include "engine/core/async/Worker.h"
#include "engine/storage/StoreFile.h"

namespace fs = std::filesystem;

namespace {

template <class T, class Default>
T ValueOr(const KeyValueStore::Value* value, Default defaultValue) {
    const T* held = std::get_if<T>(value);
    return held ? *held : T(defaultValue);
}

// Moves the file and its journal to the first free name.
fs::path SetAside(const fs::path& file) {
    fs::path target;
    for (int number = 1; target.empty() || fs::exists(target); ++number)
        target = fs::path(file).replace_extension(fmt::format("damaged-{}.db", number));

    for (const char* suffix : {"-shm", "-wal", ""}) {
        const fs::path source = fs::path(file).concat(suffix);
        if (fs::exists(source)) fs::rename(source, fs::path(target).concat(suffix));
    }
    return target;
}

// Hands the end of a write back to the main thread.
Task<> Delivered(Task<> writing, std::function<void()> settle) {
    co_await writing.SuppressCancellation();
    settle();
}

}  // namespace

// What one write takes to the disk: a copy of the changed entries (a key without a value is removed) and the outbox's
// rows. Only the worker touches the file while it is on its way.
struct KeyValueStore::Batch {
    Values values;
    // Long texts, read where they stand in the store's entries: the main thread moves such a text here before it
    // changes or removes its entry while the write is on its way (see Detach), so that the view holds.
    StoreFile::TextViews texts;
    std::vector<std::string> detached;
    std::set<std::string, std::less<>> keys;
    std::vector<OutboxRow> posted;
    std::vector<std::int64_t> passedOn;
    std::vector<std::function<void(bool)>> done;
    // What it makes before it writes, each with the text that it makes its own from: the key's text as the write
    // started, or as the making before it left it. Once written, the text it made.
    std::vector<std::pair<Making, std::string>> made;
    // The long texts that the first making of a key starts from, read where they stand, as the long texts are.
    StoreFile::TextViews madeFrom;
    std::function<void(const Values&)> whenMade;

    std::mutex mutex;
    std::condition_variable ended;
    bool finished = false;
    std::optional<std::string> error;

    void Write(StoreFile& file) {
        std::optional<std::string> failure;
        try {
            for (auto entry = made.begin(); entry != made.end(); ++entry) {
                const auto lent = madeFrom.find(entry->first.key);
                entry->second =
                    entry->first.make(lent == madeFrom.end() ? std::string_view(entry->second) : lent->second);
                if (lent != madeFrom.end()) madeFrom.erase(lent);
                const auto later = std::find_if(std::next(entry), made.end(),
                                                [&](const auto& next) { return next.first.key == entry->first.key; });
                if (later != made.end()) later->second = entry->second;
                values.insert_or_assign(entry->first.key, entry->second);
            }
            if (whenMade) {
                Values texts;
                for (const auto& [making, text] : made) texts.insert_or_assign(making.key, text);
                whenMade(texts);
            }
            file.Write(values, keys, posted, passedOn, texts);
        } catch (const std::exception& problem) {
            failure = problem.what();
        }
        for (const auto& [making, text] : made)
            if (making.wrote) making.wrote(!failure);
        // The copies are let go of here rather than on the main thread, which needs only the keys of a failed write.
        Values().swap(values);
        const std::lock_guard lock(mutex);
        error = std::move(failure);
        finished = true;
        ended.notify_all();
    }

    void Wait() {
        std::unique_lock lock(mutex);
        ended.wait(lock, [this] { return finished; });
    }
};

// Keeps other games out of the folder. The system lets go of it however the process ends.
class KeyValueStore::FolderLock {
public:
    explicit FolderLock(const fs::path& folder)
        : _descriptor(open((folder / "lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600)) {
        if (_descriptor < 0) throw std::system_error(errno, std::generic_category());
        if (flock(_descriptor, LOCK_EX | LOCK_NB) != 0) {
            const int error = errno;
            close(_descriptor);
            if (error == EWOULDBLOCK)
                throw StoreUnavailable(fmt::format("The game is already running on the save in {}.", folder.string()));
            // Without the lock another game could write the same save.
            throw std::system_error(error, std::generic_category());
        }
    }
    FolderLock(const FolderLock&) = delete;
    ~FolderLock() { close(_descriptor); }

private:
    int _descriptor;
};

KeyValueStore::KeyValueStore() : KeyValueStore(Engine::Options().dataFolder) {}

KeyValueStore::KeyValueStore(const fs::path& folder) {
    try {
        if (!folder.empty()) Open(folder);
    } catch (const StoreUnavailable&) {
        throw;
    } catch (const std::runtime_error& error) {
        throw StoreUnavailable(fmt::format("The save in {} cannot be opened: {}.", folder.string(), error.what()));
    }
}

KeyValueStore::~KeyValueStore() {
    *_alive = false;
    Flush();
}

void KeyValueStore::Open(const fs::path& folder) {
    // The store keeps the device's claim on its cloud save, among others: no other user of the machine may read it.
    fs::create_directories(folder);
    fs::permissions(folder, fs::perms::owner_all, fs::perm_options::replace);
    _lock = std::make_unique<FolderLock>(folder);

    const fs::path path = folder / "store.db";
    // SQLite gives its journal files the mode of the database's.
    if (const int made = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600); made >= 0) close(made);
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
        std::error_code ignored;
        fs::permissions(path.string() + suffix, fs::perms::owner_read | fs::perms::owner_write,
                        fs::perm_options::replace, ignored);
    }
    _file = std::make_unique<StoreFile>(path);
    try {
        _file->Read(_values);
        _lastOutboxId = _file->ReadOutbox(_outbox);
    } catch (const StoreFile::Error& error) {
        if (!error.IsDamage()) throw;
        _file.reset();
        _setAsideFile = SetAside(path);
        EngineLog::Error(fmt::format("The save is damaged ({}). It was moved to {}; {} entries could be rescued.",
                                     error.what(), _setAsideFile.string(), _values.size()));

        _file = std::make_unique<StoreFile>(path);
        _file->Read(_values);
        for (const auto& [key, value] : _values) _changedKeys.insert(key);
        Flush();
    }
}

std::int32_t KeyValueStore::GetInt(std::string_view key, std::int32_t defaultValue) const {
    return ValueOr<std::int32_t>(Find(key), defaultValue);
}

float KeyValueStore::GetFloat(std::string_view key, float defaultValue) const {
    return ValueOr<float>(Find(key), defaultValue);
}

std::string KeyValueStore::GetString(std::string_view key, std::string_view defaultValue) const {
    return ValueOr<std::string>(Find(key), defaultValue);
}

const KeyValueStore::Value* KeyValueStore::Find(std::string_view key) const {
    const auto entry = _values.find(key);
    return entry == _values.end() ? nullptr : &entry->second;
}

std::vector<std::string> KeyValueStore::Keys() const {
    std::vector<std::string> keys;
    for (const auto& [key, value] : _values) keys.push_back(key);
    return keys;
}

void KeyValueStore::Detach(Values::iterator entry) {
    const auto lent = _lentKeys.find(entry->first);
    if (lent == _lentKeys.end()) return;
    // The text's room moves with it, and the write's view of it holds.
    _writing->detached.push_back(std::move(std::get<std::string>(entry->second)));
    _lentKeys.erase(lent);
}

void KeyValueStore::Set(std::string_view key, Value value) {
    const auto entry = _values.find(key);
    if (entry != _values.end()) {
        if (entry->second == value) return;
        Detach(entry);
        entry->second = std::move(value);
    } else {
        _values.emplace(std::string(key), std::move(value));
    }
    _changedKeys.emplace(key);
}

void KeyValueStore::AssignString(std::string_view key, std::string_view value) {
    const auto entry = _values.find(key);
    std::string* held = entry == _values.end() ? nullptr : std::get_if<std::string>(&entry->second);
    if (!held) return Set(key, std::string(value));
    if (*held == value) return;
    if (!_changedKeys.contains(key)) _changedKeys.emplace(key);
    Detach(entry);
    held->assign(value);
}

std::string KeyValueStore::ExchangeString(std::string_view key, std::string value) {
    const auto entry = _values.find(key);
    std::string* held = entry == _values.end() ? nullptr : std::get_if<std::string>(&entry->second);
    if (!held) {
        Set(key, std::move(value));
        return {};
    }
    if (*held == value) return value;
    if (!_changedKeys.contains(key)) _changedKeys.emplace(key);
    Detach(entry);
    std::swap(*held, value);
    return value;
}

void KeyValueStore::DeleteKey(std::string_view key) {
    const auto entry = _values.find(key);
    if (entry == _values.end()) return;
    _changedKeys.insert(entry->first);
    Detach(entry);
    _values.erase(entry);
}

void KeyValueStore::DeleteAll() {
    for (auto entry = _values.begin(); entry != _values.end(); ++entry) {
        _changedKeys.insert(entry->first);
        Detach(entry);
    }
    _values.clear();
}

std::int64_t KeyValueStore::Post(std::string text) {
    _posted.push_back({++_lastOutboxId, std::move(text)});
    return _lastOutboxId;
}

std::vector<KeyValueStore::OutboxRow> KeyValueStore::Outbox(std::size_t count) const {
    std::vector<OutboxRow> rows;
    for (auto row = _outbox.begin(); row != _outbox.end() && rows.size() < count; ++row)
        rows.push_back({row->first, row->second});
    return rows;
}

void KeyValueStore::MarkPassedOn(const std::vector<std::int64_t>& ids) {
    for (const std::int64_t id : ids)
        if (_outbox.erase(id) > 0) _passedOn.push_back(id);
}

void KeyValueStore::Close() {
    while (_writing) Settle(false);
    _file.reset();
}

bool KeyValueStore::Flush() {
    // Whoever hears that the write on its way ended may start another: this one waits for that too, since two writes
    // never run at once.
    while (_writing) Settle(false);
    bool flushed = true;
    // Made here, as the write goes on the main thread: the key holds its text for the write, and its own again after.
    std::vector<std::pair<Making, std::string>> made;
    std::vector<std::pair<std::string, std::optional<Value>>> kept;
    for (Making& making : std::exchange(_makings, {})) {
        const Value* held = Find(making.key);
        kept.emplace_back(making.key, held ? std::optional<Value>(*held) : std::nullopt);
        std::string text = making.make(GetString(making.key));
        Set(making.key, text);
        made.emplace_back(std::move(making), std::move(text));
    }
    if (_file && HasPendingChanges()) {
        Writing();
        try {
            _file->Write(_values, _changedKeys, _posted, _passedOn);
        } catch (const StoreFile::Error& error) {
            EngineLog::Error(fmt::format("The save could not be written: {}.", error.what()));
            flushed = false;
        }
        Written(flushed);
    }
    if (flushed) {
        _changedKeys.clear();
        // An in-memory store has its rows "on disk" at once.
        for (OutboxRow& row : _posted) _outbox.emplace(row.id, std::move(row.text));
        _posted.clear();
        _passedOn.clear();
    }
    // Latest first, so that a key made twice ends as it was before either.
    for (auto& [key, value] : std::views::reverse(kept)) {
        if (value) {
            Set(key, std::move(*value));
        } else {
            DeleteKey(key);
        }
    }
    Land(made, flushed);
    // Whoever waited for this flush had its changes in it.
    for (const auto& done : std::exchange(_waitingForNextWrite, {})) done(flushed);
    for (const auto& done : std::exchange(_waitingForWhole, {})) done(flushed);
    return flushed;
}

Subscription KeyValueStore::Hold() {
    ++_holds;
    return Subscription([this, alive = _alive] {
        if (!*alive || --_holds > 0 || _waitingForWhole.empty()) return;
        Flush();
    });
}

void KeyValueStore::FlushWhenWhole(std::function<void(bool flushed)> done) {
    if (_holds == 0) {
        const bool flushed = Flush();
        if (done) done(flushed);
        return;
    }
    _waitingForWhole.push_back(done ? std::move(done) : [](bool) {});
}

void KeyValueStore::FlushInBackground(std::function<void(bool flushed)> done) {
    if (!done) done = [](bool) {};
    if (_holds > 0) return _waitingForWhole.push_back(std::move(done));
    if (!_file) return done(Flush());
    if (_writing) {
        // The changes that the caller made are either all in the write on its way, or some wait for the next.
        if (_changedKeys.empty() && _posted.empty() && _passedOn.empty() && _makings.empty())
            return _writing->done.push_back(std::move(done));
        return _waitingForNextWrite.push_back(std::move(done));
    }
    if (!HasPendingChanges()) return done(true);
    std::vector<std::function<void(bool)>> waiting;
    waiting.push_back(std::move(done));
    StartWriting(std::move(waiting));
}

void KeyValueStore::FlushInBackground(Making making, std::function<void(bool flushed)> done) {
    _makings.push_back(std::move(making));
    FlushInBackground(std::move(done));
}

void KeyValueStore::FlushInBackground(std::vector<Making> makings, std::function<void(bool flushed)> done) {
    for (Making& making : makings) _makings.push_back(std::move(making));
    FlushInBackground(std::move(done));
}

bool KeyValueStore::WhenMade(std::function<void(const Values& made)> made) {
    if (!_starting || _starting->made.empty()) return false;
    _starting->whenMade = std::move(made);
    return true;
}

void KeyValueStore::Land(std::vector<std::pair<Making, std::string>>& made, bool written) {
    for (auto& [making, text] : made) {
        if (making.landed) making.landed(written);
        if (making.take && making.take(written, text)) {
            if (written) _changedKeys.erase(making.key);
            continue;
        }
        if (!written) continue;
        const Value* held = Find(making.key);
        const std::string* now = held ? std::get_if<std::string>(held) : nullptr;
        if (now && *now == text) {
            _changedKeys.erase(making.key);
        } else {
            _changedKeys.emplace(making.key);
        }
    }
}

void KeyValueStore::StartWriting(std::vector<std::function<void(bool)>> done) {
    auto batch = std::make_shared<Batch>();
    std::set<std::string, std::less<>> making;
    for (Making& next : std::exchange(_makings, {})) {
        batch->keys.insert(next.key);
        std::string from;
        // A later making of the same key starts from what the one before it made.
        if (making.insert(next.key).second) {
            const auto entry = _values.find(next.key);
            const std::string* text = entry == _values.end() ? nullptr : std::get_if<std::string>(&entry->second);
            if (text && text->size() >= LentFrom) {
                batch->madeFrom.emplace(next.key, *text);
                _lentKeys.insert(next.key);
            } else {
                from = GetString(next.key);
            }
        }
        batch->made.emplace_back(std::move(next), std::move(from));
    }
    for (const std::string& key : _changedKeys) {
        const auto entry = _values.find(key);
        // A text that the write makes is written as made.
        if (entry == _values.end() || making.contains(key)) continue;
        // A long text is not copied: nothing here writes into its room until the write is done with it.
        if (const std::string* text = std::get_if<std::string>(&entry->second); text && text->size() >= LentFrom) {
            batch->texts.emplace(key, *text);
            _lentKeys.insert(key);
        } else {
            batch->values.emplace(*entry);
        }
    }
    batch->keys.merge(std::exchange(_changedKeys, {}));
    batch->posted = std::exchange(_posted, {});
    batch->passedOn = std::exchange(_passedOn, {});
    batch->done = std::move(done);
    _writing = batch;
    _starting = batch.get();
    Writing();
    _starting = nullptr;
    try {
        Delivered(RunOnWorker([batch, file = _file.get()] { batch->Write(*file); }), [this, batch, alive = _alive] {
            if (*alive && _writing == batch) Settle(true);
        }).Forget();
    } catch (const std::system_error&) {
        // No thread to be had: the frame waits for the disk, as a flush does.
        batch->Write(*_file);
        Settle(true);
    }
}

void KeyValueStore::Settle(bool next) {
    const std::shared_ptr<Batch> batch = std::exchange(_writing, nullptr);
    batch->Wait();
    _lentKeys.clear();
    const bool flushed = !batch->error;
    Land(batch->made, flushed);
    if (flushed) {
        for (OutboxRow& row : batch->posted) _outbox.emplace(row.id, std::move(row.text));
    } else {
        EngineLog::Error(fmt::format("The save could not be written: {}.", *batch->error));
        // Still to be written, with whatever changed since: the entries as they are now, the rows before newer ones.
        _changedKeys.merge(batch->keys);
        _posted.insert(_posted.begin(), std::make_move_iterator(batch->posted.begin()),
                       std::make_move_iterator(batch->posted.end()));
        _passedOn.insert(_passedOn.end(), batch->passedOn.begin(), batch->passedOn.end());
    }
    Written(flushed);
    if (next && !_waitingForNextWrite.empty()) {
        std::vector<std::function<void(bool)>> waiting = std::exchange(_waitingForNextWrite, {});
        if (_holds > 0) {
            for (auto& done : waiting) _waitingForWhole.push_back(std::move(done));
        } else {
            StartWriting(std::move(waiting));
        }
    }
    for (const auto& done : batch->done) done(flushed);
}
