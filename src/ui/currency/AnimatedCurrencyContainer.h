#pragma once

#include "engine/core/reflection/Enum.h"
#include "engine/scene/Component.h"
#include "framework/events/GameEvent.h"

class ParticleSystem;
class RectTransform;
class Slider;
class Text;
class TiledSlider;

// A currency counter that rolls to each new value. The kit's <counter> is one.
// A medals counter shows the season's tier instead: its number, and the medals on the way to the next one.
class AnimatedCurrencyContainer : public Component {
    REFLECTED(AnimatedCurrencyContainer);

    enum class CurrencyType { Soft, Research, Hard, Medals, Tokens };

    struct UpdateAnimatedCurrency : GameEvent {
        UpdateAnimatedCurrency(CurrencyType currencyType, double value, bool playFeedbackAnimation)
            : currencyType(currencyType), value(value), playFeedbackAnimation(playFeedbackAnimation) {}

        CurrencyType currencyType;
        double value;
        bool playFeedbackAnimation;
    };

    static constexpr float ANIMATION_LENGTH = 0.3f;

    // While off, all counters stand still: a popup is showing gains that are already credited.
    static bool AllowAnimation();
    static void SetAllowAnimation(bool allow);

    CurrencyType Currency() const { return _currencyType; }
    double ShownValue() const { return _currentValue; }

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdateCurrency(const UpdateAnimatedCurrency& update);
    void Show(double value);
    void ShowTier();
    void Settle();

    CurrencyType _currencyType = CurrencyType::Soft;
    Ref<Text> _valueText;
    Ref<ParticleSystem> _particles;
    Ref<RectTransform> _container;
    Vector3 _containerPopScale{1.05f};
    Ref<Text> _currentTierText;
    Ref<RectTransform> _currentTierContainer;
    Vector3 _currentTierContainerPopScale{1.05f};
    Ref<Slider> _medalsSlider;
    Ref<TiledSlider> _tiledSlider;

    double _currentValue = 0;
    Subscription _move;
    Subscription _updates;
};

DESCRIBE_ENUM(AnimatedCurrencyContainer::CurrencyType, Soft, Research, Hard, Medals, Tokens);
