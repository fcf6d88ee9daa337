/*
 * Grants cards of one particular manager and describes that card for display. SetManagerID() ties
 * the ID to its company's settings and to the manager's config, and the display methods rely on
 * that result. With no config, the reward stays usable but falls back to Common and empty
 * pictures.
 */
#include "rewards/cards/ManagerReward.h"

#include <fmt/format.h>

#include "economy/company/AssemblyCompany.h"
#include "economy/company/AssemblyCompanyConfigs.h"
#include "economy/company/AssemblyCompanySettings.h"
#include "economy/managers/CompanyManagerConfig.h"
#include "economy/managers/ManagersCollection.h"
#include "engine/core/Strings.h"
#include "engine/core/reflection/Describe.h"
#include "framework/events/EventsManager.h"
#include "framework/log/BridgeLog.h"
#include "framework/settings/GameSettings.h"
#include "rewards/CurrentCompany.h"
#include "rewards/cards/CardRewardVisuals.h"

DESCRIBE(ManagerReward) {
    // The ID is a property rather than a plain field, so setting it through reflection also runs
    // SetManagerID() and finds the config.
    type.Base<Reward>()
        .Property("id", &ManagerReward::ManagerID, &ManagerReward::SetManagerID)
        .Field("num", &ManagerReward::NumElements);
}

std::shared_ptr<ManagerReward> ManagerReward::CreateReward(const ManagerId& managerID, int numElements) {
    auto reward = std::make_shared<ManagerReward>();
    reward->SetManagerID(managerID);
    reward->NumElements = numElements;
    return reward;
}

std::shared_ptr<ManagerReward> ManagerReward::CreateReward(std::string_view exportId, int numElements) {
    const auto& mainCompany = AssemblyCompanySettings::Of(AssemblyCompanyConfigs::MainCompanyName);
    // Export IDs are looked up in the main company whichever company is being played; the ID found
    // there then decides the settings.
    const auto id = mainCompany.GetCompanyManagerConfig().GetID(exportId);
    if (!id) throw DataError(fmt::format("There is no manager '{}'", exportId));
    return CreateReward(*id, numElements);
}

// Call this before using the display methods. An unknown company or manager is logged, not thrown,
// and replaces any earlier config with null.
void ManagerReward::SetManagerID(const ManagerId& id) {
    _managerID = id;
    AssemblyCompanySettings* settings = GameSettings::GetSetting<AssemblyCompanyConfigs>()->GetSettings(id.Company());
    SetTemplateSettings(settings);
    _config = settings ? settings->GetCompanyManagerConfig().GetConfig(id) : nullptr;
    if (!_config) BridgeLog::LogError(fmt::format("Config {} is null!", id.ToString()));
}

void ManagerReward::ClaimReward(const ClaimVisuals& visualsData, GainType gainType) {
    FreezeCounters(visualsData);
    ManagersCollection& collection = CurrentCompany::Get().PlayerCollectibles();
    // The cards go in before the event is built, because CurrCards is read back from the
    // collection and must include them. The popup follows once both are done.
    collection.AddManagerCard(_managerID, Rarity(), NumElements);
    EventsManager::SendEvent(ClaimManagerRewardGameEvent{.Id = _managerID,
                                                         .Rarity = Rarity(),
                                                         .ObtainedCards = NumElements,
                                                         .CurrCards = collection.GetNumCards(_managerID),
                                                         .Gain = gainType});
    ShowPopup(visualsData);
}

std::string ManagerReward::Name() const { return CardRarityName(Rarity()); }

std::string ManagerReward::LongName() const { return CardRarityLongName(Rarity()); }

std::string ManagerReward::ItemId() const { return "manager_" + Strings::ToLower(_managerID.ToString()); }

// Claiming also uses this value, so cards of a manager without a config are added as Common.
ManagerRarity ManagerReward::Rarity() const { return _config ? _config->Rarity : ManagerRarity::Common; }

// These are the icons of the manager's own company, set through SetManagerID(), not those of the
// current company. Callers test the config first, since a config implies that the company's
// settings were found.
const IconsSettings& ManagerReward::Icons() const { return *TemplateSettings().Icons; }

RewardLook ManagerReward::Look() const {
    if (!_config) return {};
    RewardLook look = RewardLook::Of(Icons().GetResourceIconEntry(Rarity()));
    // The rarity's entry supplies the frame and colours; the portrait is the manager's own and the
    // background is left empty.
    look.Portrait = _config->RuntimeLoadedIcon();
    look.Background = {};
    return look;
}

Sprite ManagerReward::StatsFrame2() const {
    // Both the config and the icon entry can be missing, and either case gives an empty sprite.
    const auto* entry = _config ? Icons().GetResourceIconEntry(Rarity()) : nullptr;
    return entry ? entry->StatsFrame2 : Sprite();
}

Sprite ManagerReward::TypeIcon() const {
    return _config ? Icons().GetAssemblyElementIcon(_managerID.ElementId) : Sprite();
}

Sprite ManagerReward::BonusIcon() const {
    return _config ? Icons().GetManagerBonusVisuals(_managerID.BonusType).Icon : Sprite();
}

Sprite ManagerReward::FactoryIcon() const {
    // The icon is looked up by a bit mask, shifted one place past the index: index 0 gives 2, 1
    // gives 4 and 2 gives 8. The index must not be below -1, as shifting by a negative count is
    // undefined.
    return _config ? Icons().GetFactoryMissionIcon(1 << (_managerID.FactoryIndex() + 1)) : Sprite();
}
