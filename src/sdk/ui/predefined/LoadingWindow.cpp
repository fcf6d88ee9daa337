/*
 * Stores a progress value and mirrors it in a fill and a percentage label, either of which may be
 * absent.
 */
#include "sdk/ui/predefined/LoadingWindow.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/reflection/Describe.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Helvanta::UI::PredefinedWindows {

DESCRIBE(LoadingWindow) {
    type.Base<ModalWindow>()
        .Field("progressFill", &LoadingWindow::_progressFill)
        .Field("progressText", &LoadingWindow::_progressText);
}

void LoadingWindow::SetLoadingProgress(float progress) {
    // Kept unclamped, so 1.5 is returned as 1.5 while the visuals stop at 100%.
    _loadingProgress = progress;
    const float shown = std::clamp(progress, 0.0f, 1.0f);
    if (_progressFill) _progressFill->SetFillAmount(shown);
    // The small addend absorbs float error before the floor: a product of 28.9995 shows 29%, not
    // 28%.
    if (_progressText) _progressText->SetText(std::to_string(static_cast<int>(std::floor(shown * 100 + 0.001f))) + "%");
}

}  // namespace Helvanta::UI::PredefinedWindows
