/*
 * Writes three currency values into their labels, either set directly by a caller or pushed by
 * subscriptions. FollowPlayer takes cash and research from the current company and gold from the
 * player's inventory, and leaves the subscriptions to the caller's group.
 */
#include "ui/widgets/CurrencyPanel.h"

#include "economy/company/AssemblyCompany.h"
#include "economy/inventory/PlayerInventory.h"
#include "economy/systems/AssemblySiteSystem.h"
#include "engine/core/reflection/Describe.h"
#include "engine/ui/Text.h"
#include "framework/settings/GameSettings.h"
#include "framework/systems/Systems.h"

DESCRIBE(CurrencyPanel) {
    type.Base<Component>()
        .Field("softLabel", &CurrencyPanel::_softLabel)
        .Field("researchLabel", &CurrencyPanel::_researchLabel)
        .Field("hardLabel", &CurrencyPanel::_hardLabel);
}

void CurrencyPanel::SetSoftCurrency(BigValue value) { _softLabel->SetText(value.ToString()); }

void CurrencyPanel::SetResearchCurrency(int value) { _researchLabel->SetText(std::to_string(value)); }

void CurrencyPanel::SetHardCurrency(int value) { _hardLabel->SetText(std::to_string(value)); }

void CurrencyPanel::FollowPlayer(DisposableGroup& disposables) {
    // The company is looked up once, so a later change of company is not followed until this is
    // called again. The lambdas hold a bare pointer to the panel, so the group must not outlive
    // it.
    const Ref<AssemblyCompany> company = Systems::Get<AssemblySiteSystem>()->CurrentAssemblyCompany();
    disposables += company->SoftCurrency.Subscribe([this](BigValue cash) { SetSoftCurrency(cash); });
    disposables += company->ResearchPoints.Subscribe([this](int research) { SetResearchCurrency(research); });
    disposables += GameSettings::GetSetting<PlayerInventory>()->HardCurrency.Subscribe(
        [this](int gold) { SetHardCurrency(gold); });
}
