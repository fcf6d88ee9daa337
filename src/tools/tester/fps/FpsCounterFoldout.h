#pragma once

#include "sdk/tester/TesterGUIContracts.h"

namespace Helvanta::TesterGUI {

// Shows and hides the frame-rate graph, moves it, fades it, and places markers in it.
class FpsCounterFoldout : public ITesterGUIFoldout {
public:
    std::string Name() const override { return "FPS Counter"; }
    void FillContent(IElementFactory& factory) override;

private:
    Ref<Slider> _frameRateSlider;
};

}  // namespace Helvanta::TesterGUI
