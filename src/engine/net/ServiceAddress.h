#pragma once

#include <filesystem>
#include <string>

// Where this run of the game finds its online service, as the program was started: the service embedded in the game,
// a standalone one named on the command line, or none at all. The program fills it in before the game starts; the
// game's clients only read it. Kept in an engine slot: Engine::Get<ServiceAddress>().
struct ServiceAddress {
    // "https://HOST:PORT" without a trailing slash; empty when the game runs offline.
    std::string baseUrl;
    // The one certificate trusted beside the system's authorities: the embedded service's, or the one given with
    // --trust.
    std::filesystem::path trustedCertificate;
    // Where the service answers SNTP, "HOST:PORT"; empty when it does not.
    std::string timeServer;

    bool Offline() const { return baseUrl.empty(); }
};
