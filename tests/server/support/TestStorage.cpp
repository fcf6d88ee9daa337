/*
 * Gives each test its own place for data: a new schema in a PostgreSQL cluster when the
 * environment asks for one, otherwise no schema at all. The cluster is found or started once per
 * process, on first use, and the schemas share its administrative connection. Its failure to start
 * is kept as a message, which the global environment turns into a skip before the tests run. At
 * the end that environment stops the cluster if it was started here.
 */
#include "server/support/TestStorage.h"

#include <gtest/gtest.h>
#include <openssl/rand.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <stdexcept>

#include "server/storage/PostgresDatabase.h"

namespace TestStorage {

namespace {

namespace fs = std::filesystem;

std::string RandomName() {
    unsigned char bytes[8];
    if (RAND_bytes(bytes, sizeof bytes) != 1) throw std::runtime_error("No randomness");
    std::string name = "test_";
    // Only the low four bits of each byte are used, so eight bytes give eight hex digits. Such a
    // name needs no quoting in SQL or in the shell commands below.
    for (const unsigned char byte : bytes) name += "0123456789abcdef"[byte & 15];
    return name;
}

// The cluster's address; throws with the reason when there is none.
class Cluster {
public:
    static Cluster& Get() {
        static Cluster cluster;
        return cluster;
    }

    const std::string& Address() {
        if (!_missing.empty()) throw std::runtime_error(_missing);
        return _address;
    }
    const std::string& Missing() const { return _missing; }
    // Null while Missing is not empty, so call Address first: it throws in that case.
    Storage::Database& Admin() { return *_admin; }

    // The connection is closed before its cluster is stopped. A cluster named by the environment
    // leaves _own empty and is left running, and clearing _own makes a second call do nothing.
    void StopOwn() {
        _admin.reset();
        if (_own.empty()) return;
        std::system(("'" LURVAN_SCRIPTS "/postgres' stop '" + _own.string() + "'").c_str());
        _own.clear();
    }

private:
    Cluster() {
        fs::path file;
        if (const char* named = std::getenv("LURVAN_TEST_POSTGRES"); named && *named) {
            file = named;
        } else {
            _own = fs::temp_directory_path() / (RandomName() + ".cluster");
            if (std::system(("'" LURVAN_SCRIPTS "/postgres' start '" + _own.string() + "'").c_str()) != 0) {
                _missing = "The throwaway PostgreSQL cluster did not start (see above)";
                return;
            }
            file = _own;
        }
        // The address, the cluster's folder and its pass file, one a line.
        std::ifstream in(file);
        std::string folder, passFile;
        if (!in || !std::getline(in, _address) || _address.empty()) {
            _missing = "No PostgreSQL cluster: " + file.string() + " holds no address";
        } else if (_address.starts_with("missing: ")) {
            // Drops the nine characters of "missing: ", so "missing: no binaries" leaves "no
            // binaries".
            _missing = "No PostgreSQL cluster: " + _address.substr(9);
        } else if (!std::getline(in, folder) || !std::getline(in, passFile) || passFile.empty()) {
            _missing = "No PostgreSQL cluster: " + file.string() + " names no pass file";
        } else {
            // The address holds no password: libpq reads it from the pass file, on every connection of the tests.
            setenv("PGPASSFILE", passFile.c_str(), 1);
            // Opened after PGPASSFILE is set, because the connection needs the password from that
            // file.
            _admin = std::make_unique<Storage::PostgresDatabase>(_address);
        }
    }

    fs::path _own;
    std::string _address;
    std::string _missing;
    std::unique_ptr<Storage::Database> _admin;
};

// Skips every test where the cluster cannot be had, and stops a cluster of the tests' own at the end.
class Environment final : public testing::Environment {
public:
    void SetUp() override {
        // Without this check, Cluster::Get would start a cluster even for runs that do not use
        // one.
        if (!OnServer()) return;
        if (const std::string& missing = Cluster::Get().Missing(); !missing.empty()) GTEST_SKIP() << missing;
    }
    void TearDown() override {
        if (OnServer()) Cluster::Get().StopOwn();
    }
};

// Registered during static initialisation, before the tests run; GoogleTest owns the object and
// deletes it.
[[maybe_unused]] testing::Environment* const environment = testing::AddGlobalTestEnvironment(new Environment);

}  // namespace

// Decided once and kept for the process. Naming a cluster is enough by itself, while an empty
// LURVAN_TEST_POSTGRES counts as unset.
bool OnServer() {
    static const bool onServer = [] {
        const char* storage = std::getenv("LURVAN_TEST_STORAGE");
        const char* cluster = std::getenv("LURVAN_TEST_POSTGRES");
        return (storage && std::string_view(storage) == "postgresql") || (cluster && *cluster);
    }();
    return onServer;
}

// Address comes before Admin so that a missing cluster throws its reason. The schema reaches
// clients through the address alone: one that already has a query gets "&options=...", another
// "?options=...", and unqualified table names then resolve to this schema.
Schema::Schema() : _name(RandomName()) {
    const std::string& cluster = Cluster::Get().Address();
    Cluster::Get().Admin().Write([&](Storage::Transaction& t) { t.Execute("CREATE SCHEMA " + _name); });
    // libpq's options, URL-encoded: "-c search_path=NAME".
    _address = cluster + (cluster.find('?') == std::string::npos ? "?" : "&") + "options=-csearch_path%3D" + _name;
}

Schema::~Schema() {
    // An exception must not leave a destructor, so a failed drop is reported as a failure of the
    // test instead.
    try {
        Cluster::Get().Admin().Write([&](Storage::Transaction& t) { t.Execute("DROP SCHEMA " + _name + " CASCADE"); });
    } catch (const std::exception& error) {
        ADD_FAILURE() << "The test's schema stays: " << error.what();
    }
}

// A null schema means that the test does not use the cluster.
Place Fresh() { return Place{OnServer() ? std::make_unique<Schema>() : nullptr}; }

}  // namespace TestStorage
