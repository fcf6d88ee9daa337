#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "server/storage/Storage.h"

namespace Storage {

// The service's database on a PostgreSQL server, which several service processes share. Writing transactions are
// serializable: when two would have seen each other's changes, the server makes one give way and it runs again, so a
// check and the write that follows it (a document's save count, a code used once) hold across processes. Each thread
// takes a connection of its own from a pool of at most `Connections`; past that it waits for one.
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

    // How often a writing transaction gave way and ran again, since the start.
    std::size_t Retries() const;

private:
    class Connection;

    std::unique_ptr<Connection> Take();
    void Give(std::unique_ptr<Connection> connection);
    // One run; false when the server asked for another.
    bool Run(const char* begin, const std::function<void(Transaction&)>& work, bool retry);

    std::string _address;
    std::string _description;
    mutable std::mutex _poolMutex;
    std::condition_variable _returned;
    std::vector<std::unique_ptr<Connection>> _pool;
    std::size_t _open = 0;
    std::size_t _retries = 0;
};

}  // namespace Storage
