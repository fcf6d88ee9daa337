#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "server/storage/Storage.h"

namespace Storage {

// The service's database on a PostgreSQL server, which several service processes share. Each statement of a writing
// transaction sees what others committed before it (read committed), so what must hold across processes is held by
// the rows: a check and the write that depends on it lock the row first (a document's save count) or make a key that
// only one can make (a code used once). A transaction that meets a key that another made meanwhile, or that the
// server picked to end a deadlock, runs again. Each thread takes a connection of its own from a pool of at most
// `Connections`; past that it waits for one.
class PostgresDatabase final : public Database {
public:
    static constexpr std::size_t Connections = 16;
    // Runs of a writing transaction before its failure is the caller's.
    static constexpr int Attempts = 30;

    // A libpq address: "postgresql://USER:PASSWORD@HOST:PORT/NAME?options". Nothing connects before the first
    // transaction.
    explicit PostgresDatabase(std::string address);
    ~PostgresDatabase() override;

    void Write(const std::function<void(Transaction&)>& work) override;
    void Read(const std::function<void(Transaction&)>& work) override;
    std::string Describe() const override;

private:
    class Connection;

    std::unique_ptr<Connection> Take();
    void Give(std::unique_ptr<Connection> connection);
    // One run; false when the server asked for another.
    bool Run(const char* begin, const std::function<void(Transaction&)>& work, bool retry, bool onlyReads);

    std::string _address;
    std::string _description;
    std::mutex _poolMutex;
    std::condition_variable _returned;
    std::vector<std::unique_ptr<Connection>> _pool;
    std::size_t _open = 0;
};

}  // namespace Storage
