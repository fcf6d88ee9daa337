/*
 * Rolls a currency number on screen toward each value sent in an UpdateAnimatedCurrency event.
 * OnEnable starts from the model's amount, and OnUpdateCurrency tweens from the number shown to
 * the new one. Show draws each step, as a plain number or, for medals during a season, through
 * ShowTier; Settle ends the effects when the roll completes.
 */
#include "ui/currency/AnimatedCurrencyContainer.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/reflection/Describe.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/ObjectTweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Slider.h"
#include "events/season/SeasonPassSystem.h"
#include "framework/events/EventsManager.h"
#include "framework/systems/Systems.h"
#include "framework/values/BigValue.h"
#include "ui/currency/AnimatedCurrencySystem.h"
#include "ui/widgets/TiledSlider.h"

namespace {

constexpr float PopSeconds = 0.05f;
constexpr float SettleSeconds = 0.1f;

// The running season, whose ladder a medals counter measures.
const SeasonPassInstance* Seasons() {
    const Ref<SeasonPassSystem> seasons = Systems::Find<SeasonPassSystem>();
    return seasons ? seasons->CurrentInstance().get() : nullptr;
}

// Held by Engine::Get, so one value serves all counters.
struct CounterSwitch {
    bool allowAnimation = true;
};

// Ends at scale 1, whatever the part had before, after two steps of 0.05 s.
void Pop(RectTransform& part, Vector3 scale) {
    Tweens::Sequence(part.Node())
        .Append(ObjectTweens::Scale(part, scale, PopSeconds))
        .Append(ObjectTweens::Scale(part, 1, PopSeconds));
}

}  // namespace

// Of the object references only valueText must be set; the code tests the others before using
// them.
DESCRIBE(AnimatedCurrencyContainer) {
    type.Base<Component>()
        .Field("currencyType", &AnimatedCurrencyContainer::_currencyType)
        .Field("valueText", &AnimatedCurrencyContainer::_valueText)
        .Field("particles", &AnimatedCurrencyContainer::_particles)
        .Field("container", &AnimatedCurrencyContainer::_container)
        .Field("containerPopScale", &AnimatedCurrencyContainer::_containerPopScale)
        .Field("currentTierText", &AnimatedCurrencyContainer::_currentTierText)
        .Field("currentTierContainer", &AnimatedCurrencyContainer::_currentTierContainer)
        .Field("currentTierContainerPopScale", &AnimatedCurrencyContainer::_currentTierContainerPopScale)
        .Field("medalsSlider", &AnimatedCurrencyContainer::_medalsSlider)
        .Field("tiledSlider", &AnimatedCurrencyContainer::_tiledSlider);
}

bool AnimatedCurrencyContainer::AllowAnimation() { return Engine::Get<CounterSwitch>().allowAnimation; }

void AnimatedCurrencyContainer::SetAllowAnimation(bool allow) { Engine::Get<CounterSwitch>().allowAnimation = allow; }

void AnimatedCurrencyContainer::OnEnable() {
    _updates = EventsManager::AddListener<UpdateAnimatedCurrency>(this, &AnimatedCurrencyContainer::OnUpdateCurrency);
    if (!AllowAnimation()) return;
    // Catches up with changes missed while disabled, without a roll.
    if (const std::optional<double> value = AnimatedCurrencySystem::ModelValue(_currencyType)) Show(*value);
}

void AnimatedCurrencyContainer::OnDisable() {
    _updates.Dispose();
    _move.Dispose();
}

void AnimatedCurrencyContainer::OnUpdateCurrency(const UpdateAnimatedCurrency& update) {
    // An update that comes while the switch is off is dropped, not kept for later.
    if (!AllowAnimation() || update.currencyType != _currencyType) return;
    if (update.playFeedbackAnimation) {
        if (_particles) _particles->Play();
        if (_container) {
            // Ends a pop still under way, so that two tweens don't pull at the same scale.
            ObjectTweens::Kill(_container);
            Pop(*_container, _containerPopScale);
        }
    }
    // Starts from what is on screen, not from the last target. With 100 rolling to 200, an update
    // to 300 after 0.15 s goes from 150 to 300 in a fresh 0.3 s.
    _move = Tweens::Value(*this, _currentValue, update.value, ANIMATION_LENGTH, [this](double value) { Show(value); })
                .SetEase(Ease::Linear)
                .OnComplete([this] { Settle(); })
                .AsSubscription();
}

void AnimatedCurrencyContainer::Show(double value) {
    _currentValue = value;
    if (_currencyType == CurrencyType::Medals && Seasons()) return ShowTier();
    _valueText->SetText(_currencyType == CurrencyType::Soft ? BigValue(value).ToString()
                                                            : std::to_string(Math::TruncateToInt(value)));
}

// The tier being worked on, and how far into it the medals are; past the last tier, the last one overfull.
void AnimatedCurrencyContainer::ShowTier() {
    // Needs a running season, which Show has checked.
    const SeasonPassInstance& season = *Seasons();
    const int medals = Math::TruncateToInt(_currentValue);
    // Say there are three rewards, tier 2 takes 30 medals and tier 3 takes 50. For 42 medals in
    // tier 3, low is 30 and span 20, so the text is 12/20. At 65 medals a tier above 3 is clamped
    // to 3 and the text is 35/20.
    const int tier = std::clamp(season.GetCurrentTier(medals), 0, static_cast<int>(season.Rewards().size()));
    const int low = season.GetMedalsForTier(tier - 1);
    const int span = season.GetMedalsForTier(tier) - low;
    if (_medalsSlider) {
        _medalsSlider->SetMaxValue(static_cast<float>(span));
        _medalsSlider->SetMinValue(0);
        // Takes the untruncated value, so the bar glides while the text moves in whole medals.
        _medalsSlider->SetValue(static_cast<float>(_currentValue - low));
    }
    const std::string tierText = fmt::format("{0}", tier);
    // ShowTier runs on each step of a roll; the comparison keeps the pop to the steps where the
    // tier number changes.
    if (_currentTierText && _currentTierText->GetText() != tierText) {
        if (_currentTierContainer) {
            ObjectTweens::Kill(_currentTierContainer);
            Pop(*_currentTierContainer, _currentTierContainerPopScale);
        }
        _currentTierText->SetText(tierText);
    }
    _valueText->SetText(fmt::format("{0}/{1}", std::max(0, medals - low), span));
    if (_tiledSlider) _tiledSlider->SetMax(span);
}

void AnimatedCurrencyContainer::Settle() {
    if (_particles) _particles->Stop();
    if (_container) ObjectTweens::Scale(_container, 1, SettleSeconds);
}
