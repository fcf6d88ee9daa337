/*
 * Fills the tester panel's page with one section for each controller the ads service reports, and
 * owns the testers behind those sections until the next fill.
 */
#include "tools/adtester/AdvertisementsFoldout.h"

#include "sdk/ads/AdResults.h"
#include "sdk/ads/AdvertisementsService.h"
#include "sdk/core/Core.h"
#include "sdk/tester/FoldoutRegistry.h"
#include "tools/adtester/AdUnitTesterParts.h"

namespace Helvanta::Advertisements {

// Defined here, where the tester type is complete: the header only declares it, and destroying the
// vector of unique_ptr needs its definition.
AdvertisementsFoldout::AdvertisementsFoldout() = default;
AdvertisementsFoldout::~AdvertisementsFoldout() = default;

void AdvertisementsFoldout::FillContent(TesterGUI::IElementFactory& factory) {
    _testers.clear();
    const Ref<AdvertisementsService> service = Core::GetService<AdvertisementsService>();
    factory.AddLabel("Available ad units:");
    if (!service) return;
    for (const auto& controller : service->Controllers()) {
        const std::string& type = controller->ResultType();
        _testers.push_back(std::make_unique<TesterGUIAdUnitTester>(factory, AdResultTypes::AdUnitName(type), type));
        // The returned object is not needed; the call makes the tester build its section.
        _testers.back()->GetVisualElement();
    }
}

void RegisterAdTesterTypes() { TesterGUI::FoldoutRegistry::Current().Add<AdvertisementsFoldout>(); }

}  // namespace Helvanta::Advertisements
