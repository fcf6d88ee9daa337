#pragma once

#include "sdk/ui/windows/ModalWindow.h"

class Image;
class Text;

namespace Helvanta::UI {

class ILoadingWindow {
public:
    virtual ~ILoadingWindow() = default;
    virtual float LoadingProgress() const = 0;
    virtual void SetLoadingProgress(float progress) = 0;
};

namespace PredefinedWindows {

// A modal with a progress value, which its template shows as a fill and a percentage.
class LoadingWindow : public ModalWindow, public ILoadingWindow {
    REFLECTED(LoadingWindow);

    float LoadingProgress() const override { return _loadingProgress; }
    void SetLoadingProgress(float progress) override;

private:
    float _loadingProgress = 0;
    Ref<Image> _progressFill;
    Ref<Text> _progressText;
};

}  // namespace PredefinedWindows

namespace DefinedWindows {
class ILoadingWindow : public UI::ILoadingWindow {};
}  // namespace DefinedWindows
}  // namespace Helvanta::UI
