#pragma once

#include <memory>
#include <string>

#include "server/storage/Storage.h"

// Which storage the service's tests run on. The same tests run twice under CTest: on the SQLite file, and on a
// throwaway PostgreSQL cluster (scripts/postgres) whose address file LURVAN_TEST_POSTGRES names. Run by hand with
// LURVAN_TEST_STORAGE=postgresql and no such file, the tests start a cluster of their own and stop it at the end.
// Where the server's programs are missing, every test of that run is skipped with the reason.
namespace TestStorage {

bool OnServer();

// A fresh, empty schema of the cluster, as a database address that the service takes; dropped with the object.
class Schema {
public:
    Schema();
    Schema(const Schema&) = delete;
    ~Schema();

    const std::string& Address() const { return _address; }

private:
    std::string _name;
    std::string _address;
};

// What a test's service keeps its data in: a fresh schema on the server, or the data folder's file.
struct Place {
    std::unique_ptr<Schema> schema;
    // Empty for the SQLite file.
    std::string Address() const { return schema ? schema->Address() : std::string(); }
};
Place Fresh();

}  // namespace TestStorage
