#pragma once

#include "engine/storage/KeyValueStore.h"
#include "engine/storage/SqliteCaches.h"

// The SQLite file behind a KeyValueStore: one table, written a transaction at a time.
class StoreFile {
public:
    class Error : public std::runtime_error {
    public:
        Error(const std::string& message, bool damaged) : std::runtime_error(message), _damaged(damaged) {}
        // The file's contents are at fault, not the disk or the rights to it.
        bool IsDamage() const { return _damaged; }

    private:
        bool _damaged;
    };

    // Everything here throws Error.
    explicit StoreFile(std::filesystem::path path);
    StoreFile(const StoreFile&) = delete;
    ~StoreFile();

    // Adds every entry to `values`; after an error it holds those that came before. It needs no free space.
    void Read(KeyValueStore::Values& values);
    // The outbox's rows that wait, and the highest id it ever gave.
    std::int64_t ReadOutbox(std::map<std::int64_t, std::string>& waiting);
    // Texts by key, read where they stand.
    using TextViews = std::map<std::string, std::string_view, std::less<>>;
    // In one transaction: stores the given keys as `values` (or else `texts`) has them, removes those that both lack,
    // adds the posted rows to the outbox and marks those passed on.
    void Write(const KeyValueStore::Values& values, const std::set<std::string, std::less<>>& keys,
               const std::vector<KeyValueStore::OutboxRow>& posted = {}, const std::vector<std::int64_t>& passedOn = {},
               const TextViews& texts = {});

private:
    class Statement;
    // A write's statements, made at the first write of a connection: making them takes longer than a small write.
    struct WriteStatements;

    void Connect();
    void ReadEntries(KeyValueStore::Values& values);
    void Execute(const char* sql);
    void Check(int status) const;
    [[noreturn]] void Fail(const std::string& message, bool damaged) const;

    std::filesystem::path _path;
    sqlite3* _database = nullptr;
    bool _isSetUp = false;
    std::unique_ptr<WriteStatements> _writing;
    SqliteCaches::Share _cache;
};
