/*
 * Resolves the configured rotation of event companies and decides whether events are still shown
 * as coming soon. Companies are kept as names and looked up at each call, so a wrong name surfaces
 * when the order is read. The banner follows the remote parameter first, then the content's flag
 * or the developer's switch.
 */
#include "events/company/TimedEventCompanySettings.h"

#include "backend/plugins/PluginManagerFacade.h"
#include "economy/company/AssemblyCompany.h"
#include "economy/company/AssemblyCompanyConfigs.h"
#include "engine/core/reflection/Describe.h"
#include "framework/settings/GameSettings.h"
#include "framework/systems/Systems.h"
#include "save/LocalEditorSaveConfig.h"

namespace {

constexpr const char* ComingSoonSwitch = "events_coming_soon";

}  // namespace

DESCRIBE(TimedEventCompanySettings) {
    using Settings = TimedEventCompanySettings;
    type.Base<ASetting>()
        .Field("TwiceAWeek", &Settings::TwiceAWeek)
        .Field("dailyStartWeekTime", &Settings::_dailyStartWeekTime)
        .Field("dailyEndWeekTime", &Settings::_dailyEndWeekTime)
        .Field("eventCompaniesOrder", &Settings::_eventCompaniesOrder)
        .Field("requiredRank", &Settings::_requiredRank)
        .Field("showEventsComingSoonBanner", &Settings::_showEventsComingSoonBanner);
}

std::vector<Ref<AssemblyCompany>> TimedEventCompanySettings::EventCompaniesOrder() const {
    std::vector<Ref<AssemblyCompany>> companies;
    for (const std::string& name : _eventCompaniesOrder) {
        AssemblyCompany* company = GameSettings::GetSetting<AssemblyCompanyConfigs>()->GetCompanyTemplate(name);
        // One wrong name fails the whole list, and with it CompanyOfWeek, even in a week when
        // another company has its turn.
        if (!company || !company->IsEvent()) throw DataError("There is no event company named " + name);
        companies.emplace_back(company);
    }
    return companies;
}

Ref<AssemblyCompany> TimedEventCompanySettings::CompanyOfWeek(int week) const {
    const std::vector<Ref<AssemblyCompany>> companies = EventCompaniesOrder();
    // This also keeps the remainder below from dividing by zero.
    if (companies.empty()) return nullptr;
    // Turns wrap round: with 3 companies, week 7 gives index 1. Adding a fourth moves that week to
    // index 3, so changing the list's length reshuffles turns. The week must not be negative.
    return companies[static_cast<std::size_t>(week) % companies.size()];
}

bool TimedEventCompanySettings::ShowEventsComingSoonBanner() const {
    const std::string remote = Systems::Get<PluginManagerFacade>()->GetParameter("ENABLE_EVENTS").value_or("");
    // Any remote value other than exactly TRUE, even lower-case "true", keeps the banner on.
    if (!remote.empty()) return remote != "TRUE";
    // Either switch is enough, so clearing the content's flag does not hide the banner while the
    // developer's switch is on.
    return _showEventsComingSoonBanner || ShowEventsComingSoonBannerEditor();
}

bool TimedEventCompanySettings::ShowEventsComingSoonBannerEditor() {
    return LocalEditorSaveConfig().GetBool(ComingSoonSwitch);
}

void TimedEventCompanySettings::SetShowEventsComingSoonBannerEditor(bool show) {
    LocalEditorSaveConfig().SetBool(ComingSoonSwitch, show);
}
