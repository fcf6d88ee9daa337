#pragma once

#include "sdk/tester/TesterGUIContracts.h"

// The panel's general tools: module versions, facts about the build and the device, the scene's objects, clean-up,
// float parameters of scene components, and time.
namespace Helvanta::ModuleInfo::TesterGUI {

class ModuleInfoFoldout : public Helvanta::TesterGUI::ITesterGUIFoldout {
public:
    std::string Name() const override { return "Core Module Versions"; }
    void FillContent(Helvanta::TesterGUI::IElementFactory& factory) override;
};

}  // namespace Helvanta::ModuleInfo::TesterGUI

namespace Helvanta::TesterGUI {

class BasicAppInfoFoldout : public ITesterGUIFoldout {
public:
    std::string Name() const override { return "Basic App Info"; }
    void FillContent(IElementFactory& factory) override;
};

// Browse the live scene: objects switch on and off, components show their fields and run their methods.
class BasicInspectorFoldout : public ITesterGUIFoldout {
public:
    std::string Name() const override { return "Basic Inspector"; }
    void FillContent(IElementFactory& factory) override;
};

// What cannot be undone, each behind a confirmation.
class CleanupFoldout : public ITesterGUIFoldout {
public:
    std::string Name() const override { return "Cleanup"; }
    void FillContent(IElementFactory& factory) override;
};

class CustomParameters : public ITesterGUIFoldout {
public:
    std::string Name() const override { return "Custom Params"; }
    void FillContent(IElementFactory& factory) override;
};

class TimeFoldout : public ITesterGUIFoldout {
public:
    std::string Name() const override { return "Time"; }
    void FillContent(IElementFactory& factory) override;

private:
    Ref<Slider> _timeScaleSlider;
    Ref<Slider> _frameRateSlider;
};

}  // namespace Helvanta::TesterGUI
