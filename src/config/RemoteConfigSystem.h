#pragma once

#include <set>
#include <string>

#include "engine/core/async/Task.h"
#include "framework/systems/GameSystem.h"

class AssemblyCompany;
class RemoteConfigSettings;

// Downloads a company's balance document, or takes the cached one, and lays it over the bundled balance.
// Whatever goes wrong with the download or the document is logged, and the company keeps the balance it had.
class RemoteConfigSystem : public GameSystem {
    REFLECTED(RemoteConfigSystem);

    static constexpr double DownloadTimeoutSeconds = 15;

    // Takes the company's template. Fails only for bad content: no source is configured, or the bundled file is broken.
    Task<> LoadRemoteConfig(Ref<AssemblyCompany> company, Ref<RemoteConfigSettings> settings, bool skipIfAlreadyLoaded);

    // Each gives an empty text when nothing was received.
    std::string TryDownloadConfigWebConfigurator(RemoteConfigSettings& settings);
    Task<std::string> TryDownloadConfigDirectUrl(Ref<RemoteConfigSettings> settings);
    Task<std::string> TryDownloadConfigDirectUrl(std::string configUrl);
    std::string TryDownloadConfigFirebase(RemoteConfigSettings& settings);

    // The names of the companies that have had a download applied in this run.
    std::set<std::string> ParsedConfigs;

private:
    Task<std::string> Receive(Ref<RemoteConfigSettings> settings);
    void Apply(const std::string& text, AssemblyCompany& company, RemoteConfigSettings& settings);
};
