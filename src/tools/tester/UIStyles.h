#pragma once

#include <string_view>

#include "engine/core/Math.h"

class SceneObject;

namespace Helvanta::TesterGUI {

// The names of the parts of the panel's layout that the code looks up.
namespace UIObjectNames {
inline constexpr std::string_view StatusBar = "statusBar";
inline constexpr std::string_view ConsolePosSliderName = "ConsolePosSlider";
inline constexpr std::string_view ScreenScaleSliderName = "ScreenScaleSlider";
inline constexpr std::string_view ToolbarPanelName = "ToolbarPanel";
inline constexpr std::string_view CloseButtonName = "CloseButton";
inline constexpr std::string_view OutputPanelName = "OutputPanel";
inline constexpr std::string_view AppHeaderLabel = "appHeader";
}  // namespace UIObjectNames

// The looks that the tools share. An element carries its classes in an ElementClasses component; those with a look
// of their own change its colours when they are added.
namespace UIStyles {
inline constexpr std::string_view confirmButton = "confirm-button";
inline constexpr std::string_view cancelButton = "cancel-button";
inline constexpr std::string_view onClass = "on";
inline constexpr std::string_view offClass = "off";
inline constexpr std::string_view outputPanel = "output-panel";
inline constexpr std::string_view valueDescriptionClass = "valueDescription";
inline constexpr std::string_view valueTextClass = "valueText";
inline constexpr std::string_view valueCopyClass = "valueCopy";
inline constexpr std::string_view toggleClass = "toggleNested";
inline constexpr std::string_view dropdownFieldClass = "dropdownField";
inline constexpr std::string_view sliderClass = "sliderValue";
inline constexpr std::string_view sliderLabelClass = "sliderLabel";
inline constexpr std::string_view sliderValueClass = "sliderValueLabel";
inline constexpr std::string_view valueBoxClass = "valueBox";
inline constexpr std::string_view dimText = "dimText";
inline constexpr std::string_view consoleLine = "consoleLine";
inline constexpr std::string_view label = "value-label";
inline constexpr std::string_view toolbarFoldout = "foldout-toolbar";
inline constexpr std::string_view subFoldout = "sub-foldout";
inline constexpr std::string_view outputFoldout = "output_foldout";
inline constexpr std::string_view statusText = "warning";

inline constexpr Color warningColor{1, 1, 0, 1};
inline constexpr Color errorColor{1, 0.2f, 0.4f, 1};
inline constexpr Color exceptionColor{1, 0.2f, 0.4f, 1};
inline constexpr Color normalColor{1, 1, 1, 1};
inline constexpr Color dimColor{0.7f, 0.7f, 0.7f, 0.7f};

void AddClass(SceneObject& element, std::string_view name);
bool HasClass(const SceneObject& element, std::string_view name);
}  // namespace UIStyles

}  // namespace Helvanta::TesterGUI
