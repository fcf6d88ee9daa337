#pragma once

#include <condition_variable>
#include <deque>
#include <exception>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <semaphore>
#include <thread>
#include <vector>

#include "server/storage/Salvage.h"
#include "server/storage/Storage.h"

struct sqlite3;

namespace Storage {

// The database of one service in one file: WAL, and every commit on the disk before it returns. Each thread that asks
// takes a connection of its own from a pool, so that readers never wait for each other. The file is opened by the
// first transaction. Several processes may share the file: a writer waits for the one before it.
//
// Writes are committed in groups: the writes that wait while one commits go in together next, each in a savepoint of
// one transaction, so that a crowd of writers pays for one flush to the disk instead of one each. Each write still
// sees the ones before it, one failing leaves the others whole, and none returns before its commit is on the disk.
// The journal is copied back into the file by a thread of the database's own, so that no request waits for that; the
// thread lasts until the journal is all back.
class SqliteDatabase final : public Database {
public:
    explicit SqliteDatabase(std::filesystem::path file);
    ~SqliteDatabase() override;

    void Write(const std::function<void(Transaction&)>& work) override;
    void Read(const std::function<void(Transaction&)>& work) override;
    std::string Describe() const override;

    struct Rebuilt {
        // Where the damaged file went.
        std::filesystem::path aside;
        Salvage salvage;
    };
    // A file that SQLite finds damaged is rebuilt. A new database is made beside it, in one transaction: `makeTables`
    // makes its tables, every row of them that can still be read in the damaged file is carried over, and `mend`
    // restores what the rules of the service lean on from what came back. Then the damaged file is moved aside, with
    // its journal, as "<name>.damaged-<UTC time>", where nothing of it is ever deleted or changed, and the new one
    // takes its place. A start ended midway leaves the damaged file where it was, to be rebuilt at the next. A file
    // that is only busy or out of reach stays as it is.
    static std::optional<Rebuilt> RebuildIfDamaged(const std::filesystem::path& file,
                                                   const std::function<void(Transaction&)>& makeTables,
                                                   const std::function<void(Transaction&, const Salvage&)>& mend);
    // Ends the one step of a rebuild that a kill can leave undone, the new file not yet in the damaged one's place;
    // for a start to call before anything makes the file anew.
    static void FinishRebuild(const std::filesystem::path& file);

    // For a process whose threads use many connections at once, before it opens any. SQLite then keeps no count of
    // all the memory it holds, a count behind one lock that every allocation of every connection takes, which kept a
    // crowd of requests waiting for each other (`sqlite3_memory_used` reads nothing afterwards). And SQLite takes no
    // block of tens of KB at once where smaller ones do: a page cache (each sort or temporary table makes one) takes
    // its pages as it needs them, and the journal of a savepoint, which each write of a group has, grows by a KB at a
    // time in memory rather than 64 KB, since the C library of the standalone program maps every large block on its
    // own, and mapped and unmapped one for every save. Does nothing once SQLite has started.
    static void ServeManyThreads();

private:
    class Connection;
    // One write waiting for its group. Its thread sleeps on `woken` alone, so that a commit wakes the writes it
    // finished and the one that commits next, rather than every write that waits, each to take the lock in turn.
    struct Job {
        const std::function<void(Transaction&)>* work;
        std::exception_ptr error;
        // Set before `woken` is released: whether this write is to commit the next group rather than done.
        bool commits = false;
        std::binary_semaphore woken{0};
    };

    std::unique_ptr<Connection> Take();
    void Give(std::unique_ptr<Connection> connection);
    void Run(const char* begin, const std::function<void(Transaction&)>& work);
    void Commit(const std::vector<Job*>& group);
    // Told by a commit how long the journal has grown.
    static int JournalGrew(void* database, sqlite3* db, const char* name, int pages);
    void CopyBackJournal();

    std::filesystem::path _file;
    std::mutex _poolMutex;
    std::vector<std::unique_ptr<Connection>> _pool;
    // SQLite lets one writer in at a time: the writes wait here, and the first of them commits the group of all that
    // wait; as it ends, the first of those that came meanwhile commits the next.
    std::mutex _writeMutex;
    std::deque<Job*> _waiting;
    bool _committing = false;

    std::mutex _journalMutex;
    std::condition_variable _journalGrew;
    bool _journalLong = false;
    bool _copying = false;
    bool _closing = false;
    std::thread _journalCopier;
};

}  // namespace Storage
