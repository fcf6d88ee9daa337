/*
 * Describes the button and its label to reflection under their member names, and passes caption
 * text on to the label.
 */
#include "ui/widgets/AssemblyButton.h"

#include "engine/core/reflection/Describe.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"

DESCRIBE(AssemblyButton) {
    type.Base<Component>()
        .Field("_button", &AssemblyButton::_button)
        .Field("_buttonLabel", &AssemblyButton::_buttonLabel);
}

void AssemblyButton::SetLabel(std::string_view text) { _buttonLabel->SetText(text); }
