#include "sdk/ui/predefined/LoadingWindow.h"

#include "engine/core/reflection/Describe.h"
#include "engine/ui/Image.h"

namespace Helvanta::UI::PredefinedWindows {

DESCRIBE(LoadingWindow) { type.Base<ModalWindow>().Field("progressFill", &LoadingWindow::_progressFill); }

void LoadingWindow::SetLoadingProgress(float progress) {
    _loadingProgress = progress;
    if (_progressFill) _progressFill->SetFillAmount(progress);
}

}  // namespace Helvanta::UI::PredefinedWindows
