#include "ui/currency/AnimatedCurrencyContainer.h"

#include "engine/core/Engine.h"
#include "engine/core/reflection/Describe.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/ObjectTweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/events/EventsManager.h"
#include "framework/values/BigValue.h"
#include "ui/currency/AnimatedCurrencySystem.h"

namespace {

constexpr float PopSeconds = 0.05f;
constexpr float SettleSeconds = 0.1f;

struct CounterSwitch {
    bool allowAnimation = true;
};

void Pop(RectTransform& part, Vector3 scale) {
    Tweens::Sequence(part.Node())
        .Append(ObjectTweens::Scale(part, scale, PopSeconds))
        .Append(ObjectTweens::Scale(part, 1, PopSeconds));
}

}  // namespace

DESCRIBE(AnimatedCurrencyContainer) {
    type.Base<Component>()
        .Field("currencyType", &AnimatedCurrencyContainer::_currencyType)
        .Field("valueText", &AnimatedCurrencyContainer::_valueText)
        .Field("particles", &AnimatedCurrencyContainer::_particles)
        .Field("container", &AnimatedCurrencyContainer::_container)
        .Field("containerPopScale", &AnimatedCurrencyContainer::_containerPopScale);
}

bool AnimatedCurrencyContainer::AllowAnimation() { return Engine::Get<CounterSwitch>().allowAnimation; }

void AnimatedCurrencyContainer::SetAllowAnimation(bool allow) { Engine::Get<CounterSwitch>().allowAnimation = allow; }

void AnimatedCurrencyContainer::OnEnable() {
    _updates = EventsManager::AddListener<UpdateAnimatedCurrency>(this, &AnimatedCurrencyContainer::OnUpdateCurrency);
    if (!AllowAnimation()) return;
    if (const std::optional<double> value = AnimatedCurrencySystem::ModelValue(_currencyType)) Show(*value);
}

void AnimatedCurrencyContainer::OnDisable() {
    _updates.Dispose();
    _move.Dispose();
}

void AnimatedCurrencyContainer::OnUpdateCurrency(const UpdateAnimatedCurrency& update) {
    if (!AllowAnimation() || update.currencyType != _currencyType) return;
    if (update.playFeedbackAnimation) {
        if (_particles) _particles->Play();
        if (_container) {
            ObjectTweens::Kill(_container);
            Pop(*_container, _containerPopScale);
        }
    }
    _move = Tweens::Value(*this, _currentValue, update.value, ANIMATION_LENGTH, [this](double value) { Show(value); })
                .SetEase(Ease::Linear)
                .OnComplete([this] { Settle(); })
                .AsSubscription();
}

void AnimatedCurrencyContainer::Show(double value) {
    _currentValue = value;
    _valueText->SetText(_currencyType == CurrencyType::Soft ? BigValue(value).ToString()
                                                            : std::to_string(Math::TruncateToInt(value)));
}

void AnimatedCurrencyContainer::Settle() {
    if (_particles) _particles->Stop();
    if (_container) ObjectTweens::Scale(_container, 1, SettleSeconds);
}
