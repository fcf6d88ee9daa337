#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "server/ServiceClock.h"
#include "server/http/HttpsListener.h"

// The game's own service, lurvan-server: every module that registered itself, behind one HTTPS listener, over one
// database in its data folder. It runs on threads of its own from Start until Stop, standalone or inside the game.
class Service {
public:
    struct Options {
        std::string host = "127.0.0.1";
        // 0: a free one.
        int port = 0;
        // Holds service.db, the certificate and its key, and settings.json. Made when missing.
        std::filesystem::path dataFolder;
        // A postgresql:// address of a database that several services may share; empty: service.db in the data
        // folder.
        std::string database;
        // Where the shipped settings and documents come from.
        std::filesystem::path content;
        // The UDP port of the time (0: a free one); none answers no time over UDP.
        std::optional<int> timePort;
        // Under those that the data folder's settings give.
        HttpsListener::Limits limits;
        // In place of the setting: how long a backend session lasts unused. The game's own service on a simulated
        // clock, where days of play pass in seconds, keeps its one player's session as long as the game runs.
        std::optional<std::int64_t> sessionIdleSeconds;
    };

    explicit Service(Options options);
    Service(const Service&) = delete;
    ~Service();

    // Binds, makes what is missing in the data folder and answers from then on. Throws when any of it fails.
    void Start();
    // Binds and makes the certificate at once, so that the address can be handed out; the database is opened on the
    // service's own thread, and requests wait for it. A failure there is logged, and every request is then refused.
    void StartInBackground();
    void Stop();

    // "https://HOST:PORT"
    std::string BaseUrl() const;
    int Port() const { return _port; }
    // What a game trusts.
    const std::filesystem::path& CertificateFile() const;
    // What the service presents to a game: its own certificate first.
    const std::filesystem::path& PresentedCertificateFile() const;
    // Whether this start made the certificate.
    bool MadeCertificate() const;
    // "HOST:PORT" of the time over UDP; empty without it.
    std::string TimeServer() const;
    ServiceClock& Clock() { return _clock; }

    // The content beside the program.
    static std::filesystem::path ShippedContent();

private:
    struct Running;

    std::future<void> Launch();

    Options _options;
    ServiceClock _clock;
    int _port = 0;
    std::unique_ptr<Running> _running;
};
