#pragma once

#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "framework/values/BigValue.h"

class Button;
class Image;
class RectTransform;
class Text;

// Greets a club that has opened but was never visited.
class AssemblySiteButtonTooltip : public Component {
    REFLECTED(AssemblySiteButtonTooltip);

    void Show();
    void Dispose();
    bool IsActive() const;
};

// One club's tab in the bottom HUD. It grows while selected, and then shows the club's income.
class AAssemblySiteButton : public Component {
    REFLECTED(AAssemblySiteButton);

    enum class ButtonState { Locked, FirstTimeUnlocked, Unlocked };

    bool Selected() const { return _selected; }
    virtual void SetSelected(bool selected);
    ButtonState State() const { return _buttonState; }
    void SetUnlocked(bool unlocked);
    void SetFreshUnlocked();
    // Cheap enough for every frame.
    void SetIncome(BigValue income);

    virtual void SetIconSprite(Sprite sprite) = 0;
    virtual void SetIconLockedSprite(Sprite sprite) {}
    virtual void SetIconBackgroundSprite(Sprite sprite) {}

    // Only a freshly unlocked button shows it.
    void TryShowTooltip();
    void TryHideTooltip();

    void Subscribe(std::function<void()> action);
    // Ends the tooltip, the animations and the subscription.
    void Dispose();

protected:
    void Awake() override;
    virtual void SetSelectedInternal(bool selected) = 0;
    virtual void SetUnlockedInternal(bool unlocked) = 0;
    virtual void SetFreshUnlockedInternal() = 0;
    virtual std::string GetIncomeString(BigValue income) const;
    // Slides the lock away.
    virtual void PlayUnlockSequence();

    static constexpr float SelectionSeconds = 0.2f;

private:
    Ref<AssemblySiteButtonTooltip> _tooltip;
    Ref<RectTransform> _root;
    int _selectedHeight = 196;
    int _defaultHeight = 128;
    Ref<Button> _button;
    Ref<Text> _incomeLabel;
    Ref<Image> _elementForLockAnimation;

    bool _selected = false;
    ButtonState _buttonState = ButtonState::Locked;
    BigValue _income;
    Vector2 _initialLockPosition{};
    Subscription _animeDisposable;
    Subscription _mainButtonAction;
    Subscription _unlockAnimation;
};

// The plain tab: an icon under a lock.
class QuenlockAssemblySiteButton : public AAssemblySiteButton {
    REFLECTED(QuenlockAssemblySiteButton);

    void SetIconSprite(Sprite sprite) override;

private:
    void SetSelectedInternal(bool selected) override;
    void SetUnlockedInternal(bool unlocked) override;
    void SetFreshUnlockedInternal() override;

    Ref<Image> _icon;
    Ref<Image> _lockImage;
    Ref<SceneObject> _incomePanel;
};
