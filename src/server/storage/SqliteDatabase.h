#pragma once

#include <filesystem>
#include <memory>
#include <mutex>
#include <vector>

#include "server/storage/Storage.h"

struct sqlite3;

namespace Storage {

// The database of one service in one file: WAL, and every commit on the disk before it returns. Each thread that asks
// takes a connection of its own from a pool, so that readers never wait for each other. The file is opened by the
// first transaction. Several processes may share the file: a writer waits for the one before it.
class SqliteDatabase final : public Database {
public:
    explicit SqliteDatabase(std::filesystem::path file);
    ~SqliteDatabase() override;

    void Write(const std::function<void(Transaction&)>& work) override;
    void Read(const std::function<void(Transaction&)>& work) override;
    std::string Describe() const override;

private:
    class Connection;

    std::unique_ptr<Connection> Take();
    void Give(std::unique_ptr<Connection> connection);
    void Run(const char* begin, const std::function<void(Transaction&)>& work);

    std::filesystem::path _file;
    std::mutex _poolMutex;
    std::vector<std::unique_ptr<Connection>> _pool;
    // SQLite lets one writer in at a time; waiting here is cheaper than retrying on a busy file.
    std::mutex _writeMutex;
};

}  // namespace Storage
