#pragma once

#include <filesystem>
#include <string>
#include <string_view>

// Where this run of the game finds its online service, as the program was started: the service embedded in the game,
// a standalone one named on the command line, or none at all. The program fills it in before the game starts; the
// game's clients only read it. Kept in an engine slot: Engine::Get<ServiceAddress>().
struct ServiceAddress {
    // Settings that ship with the content name the service by these, since its address is only known at run time.
    static constexpr std::string_view BaseUrlPlaceholder = "{service}";
    static constexpr std::string_view TimeServerPlaceholder = "{serviceTime}";

    // "https://HOST:PORT" without a trailing slash; empty when the game runs offline.
    std::string baseUrl;
    // The one certificate trusted beside the system's authorities: the embedded service's, or the one given with
    // --trust.
    std::filesystem::path trustedCertificate;
    // Where the service answers SNTP, "HOST:PORT"; empty when it does not.
    std::string timeServer;

    bool Offline() const { return baseUrl.empty(); }

    static bool NamesService(std::string_view setting);
    // The setting with the placeholders filled in; empty if it names a part of the service that this run lacks.
    std::string Expand(std::string_view setting) const;
};
