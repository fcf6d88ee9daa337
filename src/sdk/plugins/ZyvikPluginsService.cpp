/*
 * Answers the plug-in interfaces with services the game already has: parameters come from the
 * remote configuration, events go to the analytics journal, and mail opens through an external
 * link. The four objects live together in Parts, and the accessors hand out references or a
 * pointer into it, valid as long as the service. Initialising subscribes to configuration
 * downloads and deinitialising drops the subscriptions. The configuration service is looked up at
 * each use and may be absent.
 */
#include "sdk/plugins/ZyvikPluginsService.h"

#include "engine/core/Engine.h"
#include "engine/core/reflection/Describe.h"
#include "engine/core/reflection/TypeRegistry.h"
#include "platform/ExternalLinks.h"
#include "platform/analytics/AnalyticsJournal.h"
#include "sdk/core/Core.h"
#include "sdk/core/log/Log.h"
#include "sdk/core/log/LoggerConfigurator.h"
#include "sdk/core/services/ServiceCatalog.h"
#include "sdk/core/services/UpdateHostService.h"
#include "sdk/firebase/FirebaseRemoteConfigService.h"
#include "sdk/gameservices/IGameServicesService.h"

namespace Helvanta::ZyvikPlugins {

namespace {

Ref<Firebase::IFirebaseRemoteConfigService> RemoteConfig() {
    return Core::GetService<Firebase::IFirebaseRemoteConfigService>();
}

class RemoteConfigParameters final : public Plugins::IConfig {
public:
    std::string GetParameter(std::string_view key, std::string_view defaultValue) const override {
        if (const auto remote = RemoteConfig()) {
            const auto& parameters = remote->RemoteConfig();
            // A key that exists with an empty value returns that empty value; the default serves
            // only a missing key or a missing service. The result is a copy, so a later download
            // cannot change it.
            if (const auto found = parameters.find(std::string(key)); found != parameters.end()) return found->second;
        }
        return std::string(defaultValue);
    }

    // Every download of the remote configuration, whether it changed anything or not.
    void Follow() {
        // Cleared first, so that initialising again does not subscribe twice and announce each
        // download twice.
        _hooks.Clear();
        const auto remote = RemoteConfig();
        if (!remote) return;
        // Both handlers capture this, so they must be dropped before the object goes away.
        _hooks += remote->RemoteConfigLoadingSucceeded().Subscribe([this] { NewConfigDownloaded(); });
        _hooks += remote->RemoteConfigUpdated().Subscribe([this] { NewConfigDownloaded(); });
    }
    void Stop() { _hooks.Clear(); }

private:
    DisposableGroup _hooks;
};

class JournalTracking final : public Plugins::ITracking {
public:
    void LogEvent(std::string_view name) override {
        Engine::Get<AnalyticsJournal>().Record(ZyvikPluginsService::TrackingOutlet, name);
    }
};

// One object plays both roles: as the social part, it returns itself as the mail part.
class SystemMail final : public Plugins::IMail, public Plugins::ISocial {
public:
    void ShowComposer(std::string_view toAddress, std::string_view subject, std::string_view body,
                      bool isHtml) override {
        // Only a warning: the body still goes into the link unchanged, markup included.
        if (isHtml) Log::Warning("The mail program is given the mail's text as it is");
        if (!ExternalLinks::Open(ExternalLinks::MailLink(toAddress, subject, body)))
            Log::Warning("There is no mail program to write to " + std::string(toAddress));
    }
    Plugins::IMail& Mail() override { return *this; }
};

}  // namespace

struct ZyvikPluginsService::Parts {
    RemoteConfigParameters config;
    JournalTracking tracking;
    SystemMail social;
    Plugins::ISystem system;
};

DESCRIBE(ZyvikPluginsService) {}

ZyvikPluginsService::ZyvikPluginsService() : _parts(std::make_unique<Parts>()) {}
// Defaulted here, where Parts is complete, because unique_ptr cannot delete a type that is only
// declared, as it is in the header.
ZyvikPluginsService::~ZyvikPluginsService() = default;

Plugins::IConfig& ZyvikPluginsService::Config() { return _parts->config; }
Plugins::ITracking& ZyvikPluginsService::Tracking() { return _parts->tracking; }
Plugins::ISocial& ZyvikPluginsService::Social() { return _parts->social; }
Plugins::ISystem* ZyvikPluginsService::System() { return &_parts->system; }

void ZyvikPluginsService::OnInitialize() {
    // Subscribes before Initialized(), so the hooks are in place by the time the service reports
    // itself ready.
    _parts->config.Follow();
    Initialized();
}

void ZyvikPluginsService::OnDeinitialize() { _parts->config.Stop(); }

void RegisterPluginsTypes(TypeRegistry&) {
    ServiceCatalog::Current().AddService<ZyvikPluginsService>(
        {.required = ServicesOf<IUpdateHostService>(),
         .after =
             ServicesOf<FilteredLoggerConfigurator::ILoggerConfiguratorService, GameServices::IGameServicesService>()});
}

}  // namespace Helvanta::ZyvikPlugins
