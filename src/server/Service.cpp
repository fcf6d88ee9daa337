/*
 * Runs the service from its options. Launch makes the data folder private, builds one Running from
 * settings, certificate, database and modules, binds the port and starts the modules; the rest (a
 * rebuild if the database is damaged, tables, routes, the renewal thread) happens in the callback
 * handed to the listener's Serve. Start waits for the future that Launch returns, while
 * StartInBackground lets it go. Stop takes it all down in the opposite order, also after a start
 * that failed halfway, and the destructor calls it too.
 */
#include "server/Service.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <unistd.h>

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "engine/core/Log.h"
#include "server/ServiceModule.h"
#include "server/storage/SqliteDatabase.h"
#include "server/storage/Storage.h"

namespace {
// KeepPrivate spells the same name out, so the two must change together.
constexpr const char* DatabaseName = "service.db";

// The settings' "certificate": how long the certificate presented lasts and how close to its end a new one is made.
Certificate::Lifetime LifetimeOf(const ServiceSettings& settings) {
    // Bounds that the settings leave out keep the defaults of Certificate::Lifetime.
    Certificate::Lifetime lifetime;
    const nlohmann::json set = settings.ObjectOrEmpty("certificate");
    for (const auto& [key, value] : set.items()) {
        std::chrono::seconds* bound = key == "leafSeconds"    ? &lifetime.leaf
                                      : key == "renewSeconds" ? &lifetime.renewBefore
                                                              : nullptr;
        // An unknown key is refused as well as a bad value, so a misspelt setting stops the start
        // instead of being ignored. Negative numbers, fractions and texts are not unsigned and end
        // here too.
        if (!bound || !value.is_number_unsigned())
            throw std::runtime_error(
                fmt::format("The service's setting \"certificate\" has no \"{}\" of a whole number", key));
        *bound = std::chrono::seconds(value.get<std::int64_t>());
    }
    // Equal bounds are refused as well: with both at 3600 seconds a certificate would be due for
    // renewal the moment it is made. 3599 against 3600 passes.
    if (lifetime.renewBefore >= lifetime.leaf)
        throw std::runtime_error("The service's setting \"certificate\" renews a certificate before it is made");
    return lifetime;
}

}  // namespace

// All that exists only between Launch and Stop. The order of the members matters: each is built
// from those above it (certificate from lifetime, modules from context, context from database),
// and they are destroyed from the bottom up, so modules go before the context and database they
// refer to.
struct Service::Running {
    Running(const Options& options, ServiceClock& clock)
        : settings(options.content, options.dataFolder),
          lifetime(LifetimeOf(settings)),
          certificate(Certificate::InFolder(options.dataFolder, options.host, lifetime)),
          database(Storage::Open(options.database, options.dataFolder)),
          context{*database,        clock,
                  settings,         options.host,
                  options.timePort, std::make_shared<Limits::ServiceLimits>(settings.ObjectOrEmpty("limits"))},
          modules(ServiceModules::MakeAll(context)) {}

    ServiceSettings settings;
    Certificate::Lifetime lifetime;
    Certificate certificate;
    std::unique_ptr<Storage::Database> database;
    ServiceContext context;
    std::vector<std::unique_ptr<ServiceModule>> modules;
    // Empty when the listener gets its reference, and filled by the callback in Launch. Declared
    // above the listener so that it outlives it.
    Routes routes;
    std::unique_ptr<HttpsListener> listener;
    // How many modules, counted from the front, have returned from Start; Stop stops just these.
    std::size_t started = 0;

    // A service may run for years: its certificate is made anew while it runs, before it ends, and presented from
    // the next handshake on.
    std::mutex renewing;
    // Stop sets the flag under the mutex and notifies, so the renewer wakes at once instead of
    // sleeping out its interval.
    std::condition_variable stopRenewing;
    bool stopping = false;
    std::thread renewer;

    // Body of the renewer thread. A quarter of renewBefore is kept between one second and twelve
    // hours: 8 days give 2 days, cut to 12 hours; one hour gives 15 minutes; 2 seconds give 0 in
    // whole seconds, raised to 1.
    void RenewWhileRunning(const std::string& host) {
        // Often enough to renew well within the time before the end, and at least twice a day.
        const auto every =
            std::clamp<std::chrono::seconds>(lifetime.renewBefore / 4, std::chrono::seconds(1), std::chrono::hours(12));
        std::unique_lock lock(renewing);
        // False means that the interval ran out without a stop, so a round is due. The lock is
        // held during the round, which makes Stop wait for a renewal under way to finish.
        while (!stopRenewing.wait_for(lock, every, [this] { return stopping; })) {
            try {
                if (certificate.RenewIfEnding(host, lifetime)) {
                    listener->Present(certificate);
                    EngineLog::Info("[service] made its certificate anew before its end; new connections get it");
                }
            } catch (const std::exception& error) {
                // A full disk, say: the certificate before goes on being presented, and the next round tries again.
                EngineLog::Warning(fmt::format("[service] could not make its certificate anew: {}", error.what()));
            }
        }
    }
};

namespace {

// The folder holds the service's key and, unless a database server keeps them, every player's documents and
// accounts: no other user of the machine may read them, also when the folder was made beforehand. SQLite gives its
// journal files the mode of the database's.
void KeepPrivate(const std::filesystem::path& folder, bool withDatabase) {
    namespace fs = std::filesystem;
    fs::create_directories(folder);
    // Replaces the mode instead of adding to it, which takes away whatever group and others had on
    // an existing folder.
    fs::permissions(folder, fs::perms::owner_all, fs::perm_options::replace);
    if (!withDatabase) return;
    const fs::path database = folder / "service.db";
    // Comes before the open below, whose O_CREAT would put an empty file at this path if none were
    // there.
    Storage::SqliteDatabase::FinishRebuild(database);
    // Creates the file with its narrow mode from the first moment, before SQLite opens it. Without
    // O_TRUNC an existing database keeps its content.
    if (const int made = ::open(database.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600); made >= 0) ::close(made);
    // The empty suffix is the database itself. The journal files are often not there, so errors go
    // into `absent` instead of being thrown.
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
        std::error_code absent;
        fs::permissions(database.string() + suffix, fs::perms::owner_read | fs::perms::owner_write,
                        fs::perm_options::replace, absent);
    }
}

}  // namespace

Service::Service(Options options) : _options(std::move(options)) {}

Service::~Service() { Stop(); }

void Service::Start() { Launch().get(); }

void Service::StartInBackground() { Launch(); }

std::future<void> Service::Launch() {
    if (_running) throw std::logic_error("The service runs already");
    // Before Running is made, since that puts the certificate and opens the database in this
    // folder.
    KeepPrivate(_options.dataFolder, !Storage::IsServerAddress(_options.database));
    _running = std::make_unique<Running>(_options, _clock);
    if (_options.sessionIdleSeconds) _running->context.limits->sessionIdleSeconds = *_options.sessionIdleSeconds;
    Running& running = *_running;
    try {
        running.listener = std::make_unique<HttpsListener>(running.certificate, running.routes,
                                                           _options.limits.WithSettings(running.settings));
        _port = running.listener->Bind(_options.host, _options.port);
        // The count goes up only after Start returns. If the third module throws, started is 2,
        // and Stop stops the second and then the first, but not the third.
        for (const auto& module : running.modules) {
            module->Start();
            ++running.started;
        }
    } catch (...) {
        Stop();
        throw;
    }
    const auto launched = std::chrono::steady_clock::now();
    // The callback refers to `running`, which stays valid because Stop stops the listener before
    // it frees the rest.
    return running.listener->Serve([this, &running, launched] {
        const auto makeTables = [&running](Storage::Transaction& transaction) {
            for (const auto& module : running.modules) module->CreateTables(transaction);
        };
        // The data folder's own database; a server database looks after itself.
        if (_options.database.empty()) {
            const auto rebuilt = Storage::SqliteDatabase::RebuildIfDamaged(
                _options.dataFolder / DatabaseName, makeTables,
                [&running](Storage::Transaction& transaction, const Storage::Salvage& salvage) {
                    for (const auto& module : running.modules) module->Salvaged(transaction, salvage);
                });
            if (rebuilt) {
                EngineLog::Warning(fmt::format(
                    "[service] The database was damaged. It is kept as {}, and a new one holds what could be read "
                    "of it: {}",
                    rebuilt->aside.filename().string(), rebuilt->salvage.Describe()));
                // The new one is as private as the old.
                KeepPrivate(_options.dataFolder, true);
            }
        }
        // Runs at every start, after a rebuild too, so CreateTables must put up with tables that
        // are there already.
        running.database->Write(makeTables);
        for (const auto& module : running.modules) module->AddRoutes(running.routes);
        // Started last, once the tables and routes are made. The thread gets its own copy of the
        // host.
        running.renewer = std::thread([&running, host = _options.host] { running.RenewWhileRunning(host); });
        const auto took = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - launched);
        EngineLog::Info(fmt::format("[service] answers on {} over {}, {:.0f} ms after its start", BaseUrl(),
                                    running.database->Describe(), took.count()));
    });
}

// Does nothing when the service is not running, so it may be called twice. The listener stops
// first, then the renewer that uses it, then the modules from the last started to the first.
void Service::Stop() {
    if (!_running) return;
    if (_running->listener) _running->listener->Stop();
    // Not joinable when the start failed or was stopped before the callback made the thread.
    if (_running->renewer.joinable()) {
        {
            // Setting the flag under the lock keeps the renewer from missing it between its check
            // and its sleep.
            const std::lock_guard lock(_running->renewing);
            _running->stopping = true;
        }
        _running->stopRenewing.notify_all();
        _running->renewer.join();
    }
    while (_running->started > 0) _running->modules[--_running->started]->Stop();
    _running.reset();
}

std::string Service::BaseUrl() const {
    const bool isV6 = _options.host.find(':') != std::string::npos;
    return isV6 ? fmt::format("https://[{}]:{}", _options.host, _port)
                : fmt::format("https://{}:{}", _options.host, _port);
}

// The reference points into the running state and is no longer valid after Stop.
const std::filesystem::path& Service::CertificateFile() const {
    if (!_running) throw std::logic_error("The service has not started");
    return _running->certificate.certificateFile;
}

const std::filesystem::path& Service::PresentedCertificateFile() const {
    if (!_running) throw std::logic_error("The service has not started");
    return _running->certificate.chainFile;
}

bool Service::MadeCertificate() const { return _running && _running->certificate.madeNow; }

// Reads the port from the context and not from the options, because the bound port is put there
// when 0 was asked for.
std::string Service::TimeServer() const {
    if (!_running || !_running->context.timePort) return {};
    return fmt::format("{}:{}", _options.host, *_running->context.timePort);
}

// Two folders up from the running program: /opt/game/bin/server gives /opt/game/content. The link
// in /proc exists on Linux.
std::filesystem::path Service::ShippedContent() {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "content";
}
