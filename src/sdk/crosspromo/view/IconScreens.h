#pragma once

#include <optional>

#include "engine/core/async/Task.h"
#include "engine/scene/Component.h"
#include "engine/ui/RectSpec.h"
#include "sdk/core/collections/SimplePriorityQueue.h"
#include "sdk/crosspromo/view/InteractiveIcon.h"

class Button;
class CanvasGroup;
class Image;

// Scene pieces that show the maker's games as interactive icons. No code of the game creates them: a scene that holds
// them is what uses them.
namespace Helvanta::CrossPromo {

// A row of icon slots (the nodes named "Icon..." under the layout), filled in one go and shown once every picture is
// ready. A tap on a slot runs its icon's click and keeps the icon.
class InteractiveIconsUiOverlay : public Component {
    REFLECTED(InteractiveIconsUiOverlay);

public:
    static constexpr float MmInInch = 25.4f;
    static constexpr std::string_view IconClassname = "Icon";

    ~InteractiveIconsUiOverlay() override { EndLife(); }

    // The overlay that woke last.
    static InteractiveIconsUiOverlay* Instance();
    // Raised at every enabling of an overlay, once its slots are set up and hidden.
    static Event<>& Init();

    void ShowAll();
    void HideAll();
    void UnloadAll();
    int IconCount() const { return iconCount; }
    bool IsShowing() const { return _visible; }
    const std::vector<std::shared_ptr<InteractiveIcon>>& Ads() const { return _ads; }

    int iconCount = 4;
    bool showIconsOnStart = false;
    bool overrideIconSizeInLayout = false;
    float iconSizeInMm = 15;
    // Pixels per inch of the layout, for sizing the icons in millimetres.
    float referenceDpi = 96;
    Ref<SceneObject> iconLayout;

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;

private:
    Task<> PrepareAds();
    Task<> ShowWhenReady();
    void SetVisibility(bool visible);

    std::vector<Ref<Image>> _icons;
    std::vector<Ref<Button>> _taps;
    std::vector<std::shared_ptr<InteractiveIcon>> _ads;
    bool _prepared = false;
    bool _visible = false;
    Task<> _routine;
    DisposableGroup _tapSubscriptions;
};

// One icon on one image. Several load in the order of their priority (lowest first); a tap runs the icon's click and
// puts the next icon in its place.
class InteractiveIconsUiSingleDisplay : public Component {
    REFLECTED(InteractiveIconsUiSingleDisplay);

public:
    ~InteractiveIconsUiSingleDisplay() override { EndLife(); }

    void Show();
    void Hide();
    void NextAd();
    void Unload();
    bool IsVisible() const { return _isVisible; }
    const std::shared_ptr<InteractiveIcon>& Ad() const { return _ad; }

    Event<InteractiveIconsUiSingleDisplay&> Shown;
    Event<InteractiveIconsUiSingleDisplay&> Hidden;

    bool loadAdAtStart = true;
    int priority = 1;
    Ref<Image> image;
    Ref<CanvasGroup> canvasGroup;
    Ref<Button> button;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    Task<> StartRoutine();
    Task<> InitialDequeue();
    Task<> FirstLoad();
    Task<> NextIcon();
    void ChangeVisibility(bool visible);

    std::shared_ptr<InteractiveIcon> _ad;
    bool _forceHide = false;
    bool _isVisible = false;
    std::vector<Task<>> _routines;
    Subscription _tap;
};

// Hides a group of single displays while none of them is visible.
class IconContainer : public Component {
    REFLECTED(IconContainer);

public:
    Ref<CanvasGroup> canvasGroup;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Refresh(bool shown);

    std::vector<Ref<InteractiveIconsUiSingleDisplay>> _icons;
    DisposableGroup _subscriptions;
};

// Holds what lies under it inside the part of the screen that no notch or rounded corner covers: it fills its parent
// less the screen's covered edges, in its canvas's units, and follows them when they change. It never catches the
// pointer itself.
class SafeArea : public Component {
    REFLECTED(SafeArea);

public:
    // The margins it keeps now, in canvas units.
    const Margins& Held() const { return _held; }
    void IgnorePointer();

protected:
    void OnEnable() override;
    void Update() override;

private:
    void Apply();

    Margins _held;
    std::optional<std::pair<Rect, float>> _appliedFor;
};

}  // namespace Helvanta::CrossPromo
