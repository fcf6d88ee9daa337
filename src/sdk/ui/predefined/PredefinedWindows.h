#pragma once

namespace Helvanta::UI {

class IActivityWindow;
class ILoadingWindow;
class IMessageDialog;
class IMessageDialogWindow;

class IPredefinedWindows {
public:
    virtual ~IPredefinedWindows() = default;

    // Each is null without a UI service or without such a window.
    virtual ILoadingWindow* LoadingWindow() const = 0;
    virtual IMessageDialog* MessageDialog() const = 0;
    virtual IMessageDialogWindow* MessageDialogWindow() const = 0;
    virtual IActivityWindow* ActivityWindow() const = 0;
};

class IDefinedWindows {
public:
    virtual ~IDefinedWindows() = default;
};

namespace Internal {

// Finds the predefined windows among those the UI service has registered: the first of each kind.
class PredefinedWindows final : public IPredefinedWindows, public IDefinedWindows {
public:
    ILoadingWindow* LoadingWindow() const override;
    IMessageDialog* MessageDialog() const override;
    IMessageDialogWindow* MessageDialogWindow() const override;
    IActivityWindow* ActivityWindow() const override;
};

}  // namespace Internal
}  // namespace Helvanta::UI
