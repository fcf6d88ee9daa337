#pragma once

#include "ui/hud/bottom/AAssemblySiteButton.h"

class LayoutElement;

// The night club's tab: selected, it also widens, lifts its icon and unfolds its income. It has no lock to slide away.
class LurvanAssemblySiteButton : public AAssemblySiteButton {
    REFLECTED(LurvanAssemblySiteButton);

    void SetIconSprite(Sprite sprite) override;
    void SetIconLockedSprite(Sprite sprite) override;
    void SetIconBackgroundSprite(Sprite sprite) override;

private:
    void SetSelectedInternal(bool selected) override;
    void SetUnlockedInternal(bool unlocked) override;
    void SetFreshUnlockedInternal() override;
    std::string GetIncomeString(BigValue income) const override;
    void PlayUnlockSequence() override {}

    Ref<Image> _activeIcon;
    Ref<Image> _lockedIcon;
    Ref<Image> _background;
    Ref<SceneObject> _incomePanel;
    Ref<LayoutElement> _layoutElement;
    float _selectedWidth = 300, _defaultWidth = 200;
    float _selectedIconY = 45, _defaultIconY = 9;
    float _selectedIconHeight = 170, _defaultIconHeight = 95;
    Subscription _animation;
};
