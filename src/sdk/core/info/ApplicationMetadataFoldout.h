#pragma once

#include "sdk/tester/TesterGUIContracts.h"

namespace Helvanta {

// The game's identity as the tester panel shows it: the app's identifier and the store's.
class ApplicationMetadataFoldout : public TesterGUI::ITesterGUIFoldout {
public:
    std::string Name() const override { return "Application Metadata"; }
    void FillContent(TesterGUI::IElementFactory& factory) override;
};

}  // namespace Helvanta
