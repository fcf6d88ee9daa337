#include "ui/widgets/CurrencyPanel.h"

#include "engine/core/reflection/Describe.h"
#include "engine/ui/Text.h"

DESCRIBE(CurrencyPanel) {
    type.Base<Component>()
        .Field("softLabel", &CurrencyPanel::_softLabel)
        .Field("researchLabel", &CurrencyPanel::_researchLabel)
        .Field("hardLabel", &CurrencyPanel::_hardLabel);
}

void CurrencyPanel::SetSoftCurrency(BigValue value) { _softLabel->SetText(value.ToString()); }

void CurrencyPanel::SetResearchCurrency(int value) { _researchLabel->SetText(std::to_string(value)); }

void CurrencyPanel::SetHardCurrency(int value) { _hardLabel->SetText(std::to_string(value)); }
