#pragma once

#include <optional>
#include <set>
#include <string>

#include "engine/core/async/Task.h"
#include "engine/net/Http.h"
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
    // Sends the download that the next load of the company will make, if it is to make one from an address, so that
    // the load finds the answer on its way or come. The load takes it only if it asks the same address.
    void DownloadAhead(const AssemblyCompany& company, RemoteConfigSettings& settings);

    // Each gives an empty text when nothing was received.
    std::string TryDownloadConfigWebConfigurator(RemoteConfigSettings& settings);
    Task<std::string> TryDownloadConfigDirectUrl(Ref<RemoteConfigSettings> settings);
    Task<std::string> TryDownloadConfigDirectUrl(std::string configUrl);
    std::string TryDownloadConfigFirebase(RemoteConfigSettings& settings);

    // The names of the companies that have had a download applied in this run.
    std::set<std::string> ParsedConfigs;

private:
    Task<std::string> Receive(Ref<RemoteConfigSettings> settings);
    // False for a text that is no document, which the kept copy may stand in for. A document that reaches the
    // company ends the load whatever its consumers do with it.
    bool Apply(const std::string& text, AssemblyCompany& company, RemoteConfigSettings& settings);

    struct Download {
        std::string url;
        Task<HttpResponse> answer;
    };
    std::optional<Download> _ahead;
};
