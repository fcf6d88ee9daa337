#pragma once

#include <functional>

#include "engine/scene/Component.h"

class AssemblyCompany;
class Button;
class Text;

// A shortcut beside the HUD, which shows and hides itself by its own rule. The kit's <sidebutton> has its parts.
// It works between AddListeners and RemoveListeners, which the HUD that lists it calls.
class AdditionalButtonBase : public Component {
    REFLECTED(AdditionalButtonBase);

    // An override calls this first.
    virtual void AddListeners();
    virtual void RemoveListeners();

protected:
    void SetVisible(bool visible);
    // A count, hidden at 0; or a marker without one.
    void SetBadge(int value);
    void SetBadge(bool visible);

    // For AddListeners. The rule is applied now, and again whenever the HUD comes back from behind a window.
    void ShowWhile(std::function<bool()> rule);
    void OnTap(std::function<void()> handler);

    Ref<AssemblyCompany> _currentCompany;
    DisposableGroup _disposables;

private:
    Ref<SceneObject> _panel;
    Ref<Button> _button;
    Ref<SceneObject> _badge;
    Ref<Text> _badgeLabel;
};
