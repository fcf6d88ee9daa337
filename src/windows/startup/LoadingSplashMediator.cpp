/*
 * Feeds the loading splash with version, state text and progress, and opens it for a coming
 * company. OpenSplash takes two observables from LoadingProgressSystem and packs them into
 * LoadingSplashData; SetMediatorData then subscribes the view to them. Two game events show and
 * hide the report button, whose click leads to ReportProblem.
 */
#include "windows/startup/LoadingSplashMediator.h"

#include "backend/plugins/PluginManagerFacade.h"
#include "economy/company/AssemblyCompany.h"
#include "economy/company/AssemblyCompanySettings.h"
#include "flow/GameFlowSystem.h"
#include "flow/loading/LoadingProgressSystem.h"
#include "framework/events/EventsManager.h"
#include "framework/log/BridgeLog.h"
#include "framework/systems/Systems.h"
#include "tools/support/LogEmailHelper.h"
#include "ui/scheme/DynamicElement.h"
#include "ui/window/CanvasUISystem.h"
#include "ui/window/UIWindowContainer.h"

namespace {

// Tries a mail with a subject first. Only if the callback gets false does it set the support
// address as the default and mail again, now without a callback, so there is at most one retry.
void ReportProblem() {
    LogEmailHelper::EmailLog("Lurvan Nights - stuck on the loading screen", [](bool sent) {
        if (sent) return;
        LogEmailHelper::SetDefaultEmailAddress(PluginManagerFacade::GetSupportEmail());
        LogEmailHelper::EmailLog();
    });
}

}  // namespace

void LoadingSplashMediator::SetMediatorData() {
    // The splash is opened again while it shows.
    _disposables.Clear();
    _typedView->SetVersion(Systems::Get<GameFlowSystem>()->GameVersion());
    // The same view may still show the button after an earlier LoadingStuckGameEvent, so each
    // opening starts with it hidden.
    _typedView->SetReportButtonVisible(false);

    _disposables += _data->StateText.Subscribe([this](const std::string& text) { _typedView->SetStateText(text); });
    _disposables += _data->Progress.Subscribe([this](float progress) { _typedView->SetProgress(progress); });
    _disposables +=
        EventsManager::AddListener<LoadingStuckGameEvent>([this] { _typedView->SetReportButtonVisible(true); });
    _disposables +=
        EventsManager::AddListener<LoadingUnlockedGameEvent>([this] { _typedView->SetReportButtonVisible(false); });
    _disposables += _typedView->ReportProblemClick.Subscribe(&ReportProblem);
}

void CanvasUISystem::OpenSplash(const AssemblyCompany& companyTemplate) {
    BridgeLog::Log("Open Splash Loading window", LogMessageType::UI);
    const Ref<LoadingProgressSystem> loading = Systems::Get<LoadingProgressSystem>();
    const UIWindowContainer& container = *companyTemplate.Settings()->UiWindowContainer;
    const Ref<UIWindow> splash = OpenDialog(
        {.WindowPrefab = container.GetWindow<LoadingSplash>(),
         .PropertiesVO = std::make_shared<LoadingSplashData>(loading->LoadingProgress(), loading->StateText())});
    if (!splash) return;
    // It wears the scheme of the company that is coming, not of the one that is current.
    for (const Ref<IDynamicElement>& element : splash->Node().GetComponentsInChildren<IDynamicElement>(true)) {
        // Switches off the element's own updating and then applies the container of
        // companyTemplate's settings by force.
        element->SetDisableUpdating(true);
        element->ForceUpdate(container);
    }
}
