/*
 * Gets a company's balance text from one of three sources and lays it over the bundled balance. A
 * load runs from LoadRemoteConfig through Receive, which picks the source by the current entry, to
 * Apply, which parses, checks the version and hands the document to the parser. An empty text is
 * the common sign for "nothing arrived", and it sends the load to the kept copy where the entry
 * allows one. Two pieces of state link the calls: ParsedConfigs tells which companies are done,
 * and _ahead holds a request sent early for a later load to pick up.
 */
#include "config/RemoteConfigSystem.h"

#include <fmt/format.h>

#include "backend/plugins/PluginManagerFacade.h"
#include "config/FirebaseRemoteConfigSystem.h"
#include "config/RemoteConfigDto.h"
#include "config/RemoteConfigParser.h"
#include "config/RemoteConfigSettings.h"
#include "economy/company/AssemblyCompany.h"
#include "engine/core/Engine.h"
#include "engine/core/Strings.h"
#include "engine/core/reflection/Describe.h"
#include "engine/net/Http.h"
#include "engine/net/ServiceAddress.h"
#include "framework/extensions/StringZipExtensions.h"
#include "framework/log/BridgeLog.h"
#include "framework/systems/Systems.h"

DESCRIBE(RemoteConfigSystem) { type.Base<GameSystem>(); }

namespace {

void LogError(std::string_view message) { BridgeLog::LogError(message, LogMessageType::FILELOADING); }

// Throws DataError when no entry fits. LoadRemoteConfig does not catch it, so bad content surfaces
// there rather than passing for a failed download.
ConfigEntry& CurrentEntry(RemoteConfigSettings& settings) {
    if (ConfigEntry* entry = settings.CurrentConfiguration()) return *entry;
    throw DataError("No source is configured for the balance " + Enum::Name(settings.CurrentConfigurationType()));
}

bool CheckConfigured(const std::string& address, std::string_view what, const RemoteConfigSettings& settings) {
    if (address.empty())
        LogError(
            fmt::format("Load remote config: Config {} has empty {}", Enum::Name(settings.ForcedConfigType()), what));
    return !address.empty();
}

bool IsWebAddress(std::string_view text) {
    const std::string start = Strings::ToLower(text.substr(0, 8));
    return start.starts_with("http://") || start.starts_with("https://");
}

}  // namespace

Task<> RemoteConfigSystem::LoadRemoteConfig(Ref<AssemblyCompany> company, Ref<RemoteConfigSettings> settings,
                                            bool skipIfAlreadyLoaded) {
    // Comes before the early return, so that a company whose download is skipped still has its
    // bundled balance.
    RemoteConfigParser::LoadBundled(*company);
    if (ParsedConfigs.contains(company->Name())) {
        // A forced type is loaded again even when the caller asks to skip, since the tester may
        // have changed it since the last load.
        if (skipIfAlreadyLoaded && !settings->ForceOverrideConfigType()) co_return;
        BridgeLog::LogWarning(
            "Given company had already downloaded and parsed config. You should avoid repeating this process.",
            LogMessageType::NETWORK);
    }

    // A copy, because the coroutine may be suspended below: the flags read after the wait are
    // those of the entry chosen here. With no entry this throws before anything is requested.
    const ConfigEntry entry = CurrentEntry(*settings);
    std::string text = co_await Receive(settings);
    if (!text.empty() && entry.isCompressed) text = StringZipExtensions::TryDecompress(text);
    // A source may hold the document's address in place of the document.
    if (const std::string address(Strings::Trim(text)); IsWebAddress(address))
        text = co_await TryDownloadConfigDirectUrl(address);
    // True from Apply means that the load is over, not that the balance changed: a version
    // mismatch ends it here as well. Only an empty or unreadable text goes on to the kept copy.
    if (!text.empty() && Apply(text, *company, *settings)) co_return;
    // The kept text was stored after unpacking, so it goes to Apply directly even for a compressed
    // source.
    const std::string cached = entry.CacheDownloadedConfig ? settings->CachedConfig() : std::string();
    if (!cached.empty()) Apply(cached, *company, *settings);
}

void RemoteConfigSystem::DownloadAhead(const AssemblyCompany& company, RemoteConfigSettings& settings) {
    if (!settings.AutomaticallyDownloadConfig()) return;
    // The caller's skip flag is not known here, so a load that would repeat a finished one gets no
    // early request unless a type is forced.
    if (ParsedConfigs.contains(company.Name()) && !settings.ForceOverrideConfigType()) return;
    // Asks the settings directly instead of through CurrentEntry: a missing entry just means no
    // early request, and the load is left to throw.
    const ConfigEntry* entry = settings.CurrentConfiguration();
    if (!entry || !entry->DownloadFromDirectSource() || entry->ConfigUrl.empty()) return;
    // Expanded in the same way as in the load, because the two addresses are later compared as
    // text.
    const std::string url = Engine::Get<ServiceAddress>().Expand(entry->ConfigUrl);
    if (url.empty()) return;
    try {
        _ahead = Download{url, Http::Send({.url = url})};
    } catch (const std::invalid_argument&) {
        // The load reports the address when it comes to it.
    }
}

Task<std::string> RemoteConfigSystem::Receive(Ref<RemoteConfigSettings> settings) {
    // Only the direct address has to be waited for; the other two sources answer at once from what
    // their systems hold.
    switch (CurrentEntry(*settings).SourceType) {
        case ConfigSourceType::WebConfigurator: co_return TryDownloadConfigWebConfigurator(*settings);
        case ConfigSourceType::DirectJsonUrl: co_return co_await TryDownloadConfigDirectUrl(settings);
        case ConfigSourceType::FirebaseConfig: co_return TryDownloadConfigFirebase(*settings);
    }
    // Reached only when SourceType holds a number outside the enum, as each named value returns
    // above.
    LogError("Not implemented config source");
    co_return std::string();
}

bool RemoteConfigSystem::Apply(const std::string& text, AssemblyCompany& company, RemoteConfigSettings& settings) {
    std::optional<RemoteConfigDto> document;
    try {
        document = RemoteConfigDto::Parse(text);
    } catch (const std::exception& error) {
        // What the other end sent is beyond the game: the kept copy stands in, as for a download that failed.
        BridgeLog::LogWarning(std::string("The downloaded balance cannot be read: ") + error.what(),
                              LogMessageType::FILELOADING);
        return false;
    }
    ConfigEntry& entry = CurrentEntry(settings);
    const Version version(document->ConfigVersion);
    // Any difference rejects the document, whether it is newer or older. With 2.1.0 here, a
    // document of 2.1.1 is refused, while 2.1 passes because missing parts count as 0.
    if (Version::CompareByValidHigher(version, settings.ConfigVersion()) != 0) {
        LogError(fmt::format("Config cannot be used: version mismatch local version {} {} remote version {}",
                             Enum::Name(entry.configType), settings.ConfigVersion().ToString(), version.ToString()));
        return true;
    }

    BridgeLog::Log("Load remote conifg: " + Enum::Name(settings.ForcedConfigType()), LogMessageType::FILELOADING);
    try {
        RemoteConfigParser::LoadData(*document, company);
    } catch (const std::exception& error) {
        // The consumers that ran keep what they took; the kept copy is not laid over a half-applied document.
        LogError(error.what());
        return true;
    }
    // These steps wait until LoadData has returned, so a document that failed halfway is neither
    // kept nor counted as loaded, and the next load tries again. A kept copy that is applied
    // passes here too and marks the company as done.
    entry.RememberHashOf(text);
    if (entry.CacheDownloadedConfig) settings.SetCachedConfig(text);
    ParsedConfigs.insert(company.Name());
    return true;
}

std::string RemoteConfigSystem::TryDownloadConfigWebConfigurator(RemoteConfigSettings& settings) {
    const std::string& key = CurrentEntry(settings).WebConfiguratorKey;
    if (!CheckConfigured(key, "web configurator key", settings)) return {};
    // A parameter without a value becomes an empty text, which the load treats as nothing
    // received.
    return Systems::Get<PluginManagerFacade>()->GetParameter(key).value_or("");
}

Task<std::string> RemoteConfigSystem::TryDownloadConfigDirectUrl(Ref<RemoteConfigSettings> settings) {
    const std::string& setting = CurrentEntry(*settings).ConfigUrl;
    if (!CheckConfigured(setting, "url", *settings)) co_return std::string();
    // An address on the game's own service is only known at run time; a run without the service has nothing to ask.
    const std::string url = Engine::Get<ServiceAddress>().Expand(setting);
    if (url.empty()) co_return std::string();
    co_return co_await TryDownloadConfigDirectUrl(url);
}

// The address is taken by value because the coroutine's frame then owns it while the download is
// awaited.
Task<std::string> RemoteConfigSystem::TryDownloadConfigDirectUrl(std::string configUrl) {
    // Emptied before anything else, so an early answer serves one request at most. If it was sent
    // for address A and B is asked now, A is stopped and B is sent afresh.
    std::optional<Download> ahead = std::exchange(_ahead, std::nullopt);
    Task<HttpResponse> download;
    if (ahead && ahead->url == configUrl) {
        download = std::move(ahead->answer);
    } else {
        if (ahead) ahead->answer.Stop();
        try {
            download = Http::Send({.url = configUrl});
        } catch (const std::invalid_argument& error) {
            LogError(error.what());
            co_return std::string();
        }
    }
    // The time limit starts here, not when an early request was sent. If the download is still
    // pending afterwards, the delay finished first.
    co_await WhenAny(download, Delay(DownloadTimeoutSeconds));
    if (download.IsPending()) {
        download.Stop();
        co_return std::string();
    }
    // An unsuccessful answer's body is dropped, so that an error page is not taken for a balance.
    co_return download.Result().Succeeded() ? download.Result().body : std::string();
}

std::string RemoteConfigSystem::TryDownloadConfigFirebase(RemoteConfigSettings& settings) {
    BridgeLog::Log("Remote Config System - try load Firebase ", LogMessageType::FILELOADING);
    const std::string& key = CurrentEntry(settings).FirebaseKey;
    if (!CheckConfigured(key, "firebase key", settings)) return {};
    return Systems::Get<FirebaseRemoteConfigSystem>()->TryGetValue(key).value_or("");
}
