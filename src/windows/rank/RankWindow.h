#pragma once

#include "ui/window/UIWindow.h"

class LocalizedLabel;
class Text;
class TiledSlider;
struct AvatarViewDescription;

class IRankWindow {
public:
    virtual ~IRankWindow() = default;
    virtual void SetRank(int rank, int numMission, int maxMissions, const AvatarViewDescription& avatar) = 0;

    Event<> RankUpClick;
    Event<> CustomizeClick;
};

// The player's rank and how far the next one is; once it is reached, a button stands in place of the bar.
class RankWindow : public UIWindow, public IRankWindow {
    REFLECTED(RankWindow);

    void SetRank(int rank, int numMission, int maxMissions, const AvatarViewDescription& avatar) override;
    // It only turns the rays: they hold while the window is closed, and turn on from there as it opens.
    bool OnlyShows() const override { return true; }

private:
    void Update() override;
    void AddListeners() override;
    void OnShowAnimationStartHandler() override;

    Ref<TiledSlider> _slider;
    Ref<SceneObject> _rankUpSlider;
    Ref<LocalizedLabel> _nextRankMissionsLabel;
    Ref<Text> _rankLabel;
    Ref<Button> _rankUpButton, _closeButton, _customizeButton;
    Ref<SceneObject> _rays;
    // In degrees a frame.
    float _raysRotationSpeed = 0;
};
