/*
 * Spreads one balance document over a company's own settings and then over settings that the whole
 * game shares. LoadData does the handing out, for bundled and downloaded documents alike.
 * LoadBundled wraps it for the shipped file: it sees to the main company first, reads strictly,
 * checks the version and marks the file as applied only once LoadData has returned.
 */
#include "config/RemoteConfigParser.h"

#include <fmt/format.h>

#include "config/RemoteConfigDto.h"
#include "config/RemoteConfigSettings.h"
#include "economy/boosters/BoosterSettings.h"
#include "economy/calculators/AssemblyCraneCalculator.h"
#include "economy/calculators/AssemblyLineCalculator.h"
#include "economy/calculators/AssemblyTrainCalculator.h"
#include "economy/calculators/ManagerCalculator.h"
#include "economy/company/AssemblyCompany.h"
#include "economy/company/AssemblyCompanyConfigs.h"
#include "economy/company/AssemblyCompanySettings.h"
#include "economy/managers/CompanyManagerConfig.h"
#include "events/season/SeasonPassSettings.h"
#include "framework/log/BridgeLog.h"
#include "framework/settings/GameSettings.h"
#include "rewards/airdrop/AirdropSettings.h"
#include "rewards/chests/GatchaSettings.h"
#include "rewards/codes/RedeemCodeSettings.h"
#include "rewards/gifts/FreeGiftsSettings.h"
#include "rewards/gifts/GiftsForAdsSettings.h"
#include "rewards/objectives/ObjectivesCollection.h"
#include "rewards/wheel/WheelOfFortuneConfig.h"
#include "store/StoreItemSettings.h"
#include "store/deals/DailyDealsSettings.h"

namespace RemoteConfigParser {

void LoadData(const RemoteConfigDto& dto, AssemblyCompany& company) {
    AssemblyCompanySettings& settings = AssemblyCompanySettings::Of(company.Name());
    // Set before any consumer runs, so the code already names this document if one of them throws.
    if (settings.RemoteConfig) settings.RemoteConfig->ConfigCode = dto.ConfigCode;

    settings.GetAssemblyLineCalculator().LoadRemoteConfig(dto);
    settings.GetAssemblyTrainCalculator().LoadRemoteConfig(dto);
    settings.GetAssemblyCraneCalculator().LoadRemoteConfig(dto);
    settings.GetManagerCalculator().LoadRemoteConfig(dto);
    settings.GetCompanyManagerConfig().LoadRemoteConfig(dto);
    // A company may lack the settings tested from here on, and their part of the document is then
    // passed over. The calculators and the manager config above are fetched without such a test.
    if (settings.Gatcha) settings.Gatcha->LoadRemoteConfig(dto);
    if (settings.StoreItemsSettings) settings.StoreItemsSettings->LoadRemoteConfig(dto);
    if (settings.DailyDealsSettings) settings.DailyDealsSettings->LoadRemoteConfig(dto);
    if (settings.Objectives) settings.Objectives->LoadRemoteConfig(company.Name(), dto);
    company.LoadRemoteConfig(dto);
    if (settings.Airdrop) settings.Airdrop->LoadRemoteConfig(dto);
    if (settings.RedeemCodeConfig) settings.RedeemCodeConfig->LoadRemoteConfig(dto);
    if (settings.FreeGifts) settings.FreeGifts->LoadRemoteConfig(company.Name(), dto);

    // These serve the whole game, under the main company's name, whichever company's document it is.
    const std::string mainCompany(AssemblyCompanyConfigs::MainCompanyName);
    // The season pass plays everywhere, by the main company's balance.
    if (const auto seasons = GameSettings::GetSetting<SeasonPassSettings>(); seasons && !company.IsEvent())
        seasons->LoadRemoteConfig(mainCompany, dto);
    // Unlike the season pass, these three also take their numbers from an event company's
    // document.
    if (const auto boosters = GameSettings::GetSetting<BoosterSettings>()) boosters->LoadRemoteConfig(mainCompany, dto);
    if (const auto gifts = GameSettings::GetSetting<GiftsForAdsSettings>()) gifts->LoadRemoteConfig(mainCompany, dto);
    if (const auto wheel = GameSettings::GetSetting<WheelOfFortuneConfig>()) wheel->LoadRemoteConfig(dto);

    // Reached only when every consumer has returned without throwing.
    BridgeLog::Log("Remote config v" + dto.ConfigVersion + " parsed.", LogMessageType::FILELOADING);
}

void LoadBundled(AssemblyCompany& company) {
    RemoteConfigSettings* source = AssemblyCompanySettings::Of(company.Name()).RemoteConfig.Get();
    // Returning here also skips the main company's load below.
    if (!source || source->bundledConfig.empty() || source->BundledConfigApplied) return;
    AssemblyCompany* mainCompany = GameSettings::GetSetting<AssemblyCompanyConfigs>()->MainCompanyTemplate();
    // The name test ends the recursion at the main company. The call stands outside the try, so a
    // failure there is reported under the main company's file and stops this company's load too.
    if (mainCompany && mainCompany->Name() != company.Name()) LoadBundled(*mainCompany);

    try {
        // Strict, so a misspelt key in the shipped file is an error and not a silently ignored
        // part.
        const RemoteConfigDto document = RemoteConfigDto::Parse(Content::Read(source->bundledConfig), true);
        // The settings and the document must name the same version, and this is tested before any
        // consumer has taken a number.
        if (Version::CompareByValidHigher(Version(document.ConfigVersion), source->ConfigVersion()) != 0)
            throw DataError(
                fmt::format("it has version '{}', not {}", document.ConfigVersion, source->ConfigVersion().ToString()));
        LoadData(document, company);
    } catch (const std::exception& error) {
        throw DataError(fmt::format("The balance {} cannot be used: {}", source->bundledConfig, error.what()));
    }
    // Not reached after a failure, so a later call tries the file again.
    source->BundledConfigApplied = true;
}

}  // namespace RemoteConfigParser
