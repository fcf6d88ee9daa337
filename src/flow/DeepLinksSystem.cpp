/*
 * Turns an app link into a wish to open the event company, kept in _openEventCompany. Start waits
 * for the SDK, then OnCoreInit subscribes to later links and handles the one the service already
 * holds. Both ways end in AppOpenedWithAppLink, which acts at once on a return from the background
 * and otherwise leaves the flag for others to read.
 */
#include "flow/DeepLinksSystem.h"

#include "economy/company/AssemblyCompany.h"
#include "economy/systems/AssemblySiteSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "events/company/TimedEventCompanyInstance.h"
#include "events/company/TimedEventCompanySettings.h"
#include "events/company/TimedEventCompanySystem.h"
#include "flow/GameFlowSystem.h"
#include "framework/settings/GameSettings.h"
#include "framework/systems/Systems.h"
#include "sdk/core/Core.h"

DeepLinksSystem& DeepLinksSystem::CurrentInstance() { return Engine::Get<DeepLinksSystem>(); }

void DeepLinksSystem::Start() {
    // The switch is tested first, so a call made while links are off does not use up the one start
    // allowed.
    if (!useDeepLinks || std::exchange(_started, true)) return;
    if (Core::IsInitialized()) return OnCoreInit();
    _waiting = Core::InitializationSucceeded().Subscribe([this] {
        _waiting.Dispose();
        OnCoreInit();
    });
}

void DeepLinksSystem::OnCoreInit() {
    const Ref<Helvanta::AppLinks::IAppLinksService> service = Core::GetService<Helvanta::AppLinks::IAppLinksService>();
    if (!service) return;
    _links = service->AppOpenedWithAppLink.Subscribe(
        [this](const std::shared_ptr<Helvanta::AppLinks::IAppLink>& link, AppOpenTrigger trigger) {
            if (link) AppOpenedWithAppLink(*link, trigger);
        });
    if (const std::shared_ptr<Helvanta::AppLinks::IAppLink> link = service->AppLink())
        AppOpenedWithAppLink(*link, AppOpenTrigger::Launch);
    if (_debugDeepLink) InvokeDebugDeepLink(_debugUrl, _debugAppOpenTrigger);
}

void DeepLinksSystem::AppOpenedWithAppLink(const Helvanta::AppLinks::IAppLink& appLink, AppOpenTrigger trigger) {
    EngineLog::Info("App opened with app link: " + appLink.FullPath() + ". Trigger: " + Enum::Name(trigger));
    const auto value = appLink.ParsedQuery().GetProperty("deep_link_value");
    // A link with another value, or with none, leaves an earlier wish as it was.
    if (!value || value->Value() != "event") return;
    _openEventCompany = true;
    if (trigger == AppOpenTrigger::BackFromBackground) TryLoadEventCompany();
}

void DeepLinksSystem::TryLoadEventCompany() {
    EngineLog::Info("Trying to load event company from deep link");
    // The wish is spent before the checks, so an attempt that fails one of them is not repeated
    // later.
    _openEventCompany = false;
    const Ref<AssemblyCompany> current = Systems::Get<AssemblySiteSystem>()->CurrentAssemblyCompany();
    if (!current || current->IsEvent()) return;
    const Ref<TimedEventCompanySystem> events = Systems::Get<TimedEventCompanySystem>();
    const auto shown = events->GetInstanceToDisplay();
    // The instance on display may not be active yet, so being shown is not enough to load its
    // company.
    if (current->PrestigeLevel() < GameSettings::GetSetting<TimedEventCompanySettings>()->RequiredRank() || !shown ||
        !shown->IsActive() || !events->CurrentInstance())
        return;
    Systems::Get<GameFlowSystem>()->LoadGameplay(events->CurrentInstance()->CompanyTemplate(), true);
}

void DeepLinksSystem::InvokeDebugDeepLink(const std::string& url, AppOpenTrigger trigger) {
    EngineLog::Info(fmt::format("Using debug deep link: {}, {}", url, Enum::Name(trigger)));
    AppOpenedWithAppLink(Helvanta::AppLinks::AppLink(url), trigger);
}
