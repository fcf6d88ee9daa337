/*
 * Lets a UI element follow the company being shown. On enabling, it updates once from the current
 * company and then again with each UpdateCompanyDependentUI event; both ways lead through
 * UpdateVisuals to the element's own UpdateElement.
 */
#include "ui/scheme/DynamicElement.h"

#include <fmt/format.h>

#include "economy/company/AssemblyCompany.h"
#include "economy/company/AssemblyCompanySettings.h"
#include "economy/systems/AssemblySiteSystem.h"
#include "engine/core/Log.h"
#include "engine/core/reflection/Describe.h"
#include "flow/GameFlowEvents.h"
#include "framework/events/EventsManager.h"
#include "framework/systems/Systems.h"
#include "ui/window/UIWindowContainer.h"

DESCRIBE(DynamicElement) {
    type.Base<Component>()
        .Field("_disableUpdating", &DynamicElement::_disableUpdating)
        .Field("Id", &DynamicElement::Id);
}

void DynamicElement::UpdateVisuals(const UIWindowContainer& container) {
    if (!_disableUpdating) UpdateElement(container);
}

void DynamicElement::OnEnable() {
    // Only event companies bring a window container to update from; for others, or none, the
    // visuals stay as they are.
    const auto follow = [this](const Ref<AssemblyCompany>& company) {
        if (company && company->IsEvent()) UpdateVisuals(*company->Settings()->UiWindowContainer);
    };
    // The site system may not exist yet; then the first update comes with the event.
    if (const Ref<AssemblySiteSystem> sites = Systems::Find<AssemblySiteSystem>())
        follow(sites->CurrentAssemblyCompany());
    // The listener copies follow, a local that ends with this method, and through it holds this.
    _dispose = EventsManager::AddListener<UpdateCompanyDependentUI>(
        [follow](const UpdateCompanyDependentUI& event) { follow(event.Company); });
}

void DynamicElement::ReportMissing(std::string_view what, int id) const {
    EngineLog::Error(fmt::format("{} not found: {}, id: {}", what, Node().Name(), id));
}
