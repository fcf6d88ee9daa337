#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/Subscription.h"
#include "engine/core/rx/Event.h"

class StoreFile;

// The data folder cannot be used: another running game holds it, or it cannot
// be read. The message is for the player.
class StoreUnavailable : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The local store: integers, floats and strings under text keys. Reads and
// writes work on memory, on the main thread; Flush() puts every change since
// the last one on disk, all or none. The game's store is
// Engine::Get<KeyValueStore>().
class KeyValueStore {
public:
    using Value = std::variant<std::int32_t, float, std::string>;
    using Values = std::map<std::string, Value, std::less<>>;
    // A row of the outbox: text that something passes on to elsewhere once it is safely on disk.
    struct OutboxRow {
        std::int64_t id;
        std::string text;
    };

    // Opens the store of the engine's data folder, or of the given one; with an
    // empty path it lives in memory only. A damaged file is set aside and
    // whatever can still be read from it is kept. Throws StoreUnavailable.
    KeyValueStore();
    explicit KeyValueStore(const std::filesystem::path& folder);
    // Flushes.
    ~KeyValueStore();

    // A key that is missing, or holds another kind of value, gives the default.
    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    const Value* Find(std::string_view key) const;
    bool HasKey(std::string_view key) const { return Find(key) != nullptr; }
    std::vector<std::string> Keys() const;

    void SetInt(std::string_view key, std::int32_t value) { Set(key, value); }
    void SetFloat(std::string_view key, float value) { Set(key, value); }
    void SetString(std::string_view key, std::string value) { Set(key, std::move(value)); }
    // For a text that the caller keeps: it is copied into the room of the text that the key holds, so that a long
    // text saved again and again takes and frees no memory.
    void AssignString(std::string_view key, std::string_view value);
    // For a text that the caller made for the store (on a worker, say): it takes the place of the key's text, which
    // comes back for the caller to let go of where it likes. Nothing comes back while a write still reads it.
    std::string ExchangeString(std::string_view key, std::string value);
    void Set(std::string_view key, Value value);
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // True once the changes would survive a power cut. A failure is logged, and
    // the changes stay pending for the next call.
    bool Flush();
    // While a writer holds the store, its changes are halfway made and must not reach the disk alone: flushes asked for
    // with FlushWhenWhole wait, and happen when the last hold goes (or with the writer's own Flush). The callback hears
    // whether the changes are on disk.
    [[nodiscard]] Subscription Hold();
    void FlushWhenWhole(std::function<void(bool flushed)> done);
    // The same, with the write on a worker, so that the frame goes on: the callback comes on the main thread in a later
    // frame. Writes go to disk one at a time and in the order they were asked for; a Flush meanwhile waits for the one
    // on its way first, and for any that those who hear of it start.
    void FlushInBackground(std::function<void(bool flushed)> done);
    // A text that the write makes itself, on its worker, from the key's text as that write finds it: work whose result
    // must reach the disk with the other changes (a digest of what they hold, say) needs no trip back to the main
    // thread in between. `landed` hears on the main thread, once the write has ended and before its callbacks, whether
    // it reached the disk; the key's text in memory stays what it is (that call may change it), and goes with the next
    // write unless it is what this one wrote.
    struct Making {
        std::string key;
        std::function<std::string(std::string_view current)> make;
        std::function<void(bool written)> landed;
        // After `landed`, with the text made, which it may move into the key's entry itself (true), instead of a copy:
        // the key then holds what went to the disk.
        std::function<bool(bool written, std::string& made)> take;
        // On the write's thread as the write ends, with whether it reached the disk: for what should be ready by the
        // time the frame hears of it.
        std::function<void(bool written)> wrote;
    };
    void FlushInBackground(Making making, std::function<void(bool flushed)> done);
    // Several in one write, made in this order.
    void FlushInBackground(std::vector<Making> makings, std::function<void(bool flushed)> done);
    bool IsHeld() const { return _holds > 0; }
    // Leaves the disk as the last flush left it; from here on the store lives in memory only.
    void Close();
    bool HasPendingChanges() const {
        return !_changedKeys.empty() || !_posted.empty() || !_passedOn.empty() || !_makings.empty() || _writing;
    }
    // Only the entries: the outbox's rows come and go with the uploads, whatever the saves do.
    bool HasPendingEntries() const { return !_changedKeys.empty(); }

    // The outbox lies beside the entries and is written with them, in the same transaction, so that what is passed on
    // from it always matches a state that was saved. DeleteAll leaves it alone. Ids rise and are never reused, but a
    // damaged file that is set aside takes its outbox along, and the new one counts from 1 again.
    std::int64_t Post(std::string text);
    // Rows on disk that are not passed on yet, oldest first. Posted rows join them with the next flush.
    std::vector<OutboxRow> Outbox(std::size_t count) const;
    // The rows stay on disk, marked, with the next flush; until then a kill brings them back.
    void MarkPassedOn(const std::vector<std::int64_t>& ids);
    // Before each write to the disk, and after it with whether it succeeded.
    Event<> Writing;
    Event<bool> Written;
    // While Writing is heard: where the write that starts makes texts of its own (see Making), `made` hears them on
    // its worker, just before they reach the disk with the rest, and true comes back; false for a write that makes
    // none.
    bool WhenMade(std::function<void(const Values& made)> made);

    // Where a damaged file was moved to when this store was opened; empty when
    // all was well.
    const std::filesystem::path& SetAsideFile() const { return _setAsideFile; }

private:
    // Changes on their way to the disk on a worker.
    struct Batch;

    void Open(const std::filesystem::path& folder);
    // Texts this long go to the worker that writes them without a copy.
    static constexpr std::size_t LentFrom = 1024;
    void StartWriting(std::vector<std::function<void(bool)>> done);
    // Before an entry changes or goes: a text that the write on its way reads where it stands moves to that write.
    void Detach(Values::iterator entry);
    // Waits for the write on its way, if it has not ended, and takes in how it went. `next` starts the write that was
    // asked for meanwhile.
    void Settle(bool next);
    // After a write with texts of its making: each hears how it went, and its key is left marked as changed only
    // where memory holds another text than the disk.
    void Land(std::vector<std::pair<Making, std::string>>& made, bool written);

    class FolderLock;
    std::unique_ptr<FolderLock> _lock;
    std::unique_ptr<StoreFile> _file;
    std::filesystem::path _setAsideFile;
    Values _values;
    std::set<std::string, std::less<>> _changedKeys;
    // The outbox: rows on disk that wait, rows posted since the last flush, and those passed on since then.
    std::map<std::int64_t, std::string> _outbox;
    std::vector<OutboxRow> _posted;
    std::vector<std::int64_t> _passedOn;
    std::int64_t _lastOutboxId = 0;
    int _holds = 0;
    std::vector<std::function<void(bool)>> _waitingForWhole;
    std::shared_ptr<Batch> _writing;
    // The keys whose texts that write reads in their entries here.
    std::set<std::string, std::less<>> _lentKeys;
    // Asked for while a write was on its way, with changes that it does not carry: they go with the next one.
    std::vector<std::function<void(bool)>> _waitingForNextWrite;
    // Texts for the next write to make.
    std::vector<Making> _makings;
    // The write that Writing is heard for, while it is.
    Batch* _starting = nullptr;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};
