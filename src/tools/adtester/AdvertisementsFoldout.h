#pragma once

#include <memory>
#include <vector>

#include "sdk/tester/TesterGUIContracts.h"

namespace Helvanta::Advertisements {

class TesterGUIAdUnitTester;

// The tester panel's page of ad units: one section per unit, to prepare and show by hand and watch what happens.
class AdvertisementsFoldout : public TesterGUI::ITesterGUIFoldout {
public:
    AdvertisementsFoldout();
    ~AdvertisementsFoldout() override;

    std::string Name() const override { return "Advertisements Tester"; }
    void FillContent(TesterGUI::IElementFactory& factory) override;

private:
    std::vector<std::unique_ptr<TesterGUIAdUnitTester>> _testers;
};

void RegisterAdTesterTypes();

}  // namespace Helvanta::Advertisements
