/*
 * Flies the icons of one reward to its counter, beside a spinning glow and a rising amount label.
 * Reset puts every part into its hidden starting state, SetData then fills in pictures, text and
 * target, and ShowAnimation starts the tweens, so a reused group needs the three in that order.
 * Launch gives each icon in use a sequence of its own, which calls Arrive when the icon reaches
 * the target. The sequences are kept in _tweens until the next Reset.
 */
#include "windows/chest/ChestAnimationRewardIcon.h"

#include <charconv>

#include "engine/core/Random.h"
#include "engine/core/reflection/Describe.h"
#include "engine/scene/ObjectTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/systems/Systems.h"
#include "rewards/Reward.h"
#include "ui/currency/AnimatedCurrencySystem.h"
#include "world/audio/BrintAudioSystem.h"

namespace {

using CurrencyType = AnimatedCurrencyContainer::CurrencyType;

constexpr float SecondsBetweenIcons = 0.1f;
constexpr float PitchStep = 0.2f;
constexpr float AmountRise = 400;

// Doubles the number itself only if the whole text is one int: "50" becomes "+100", while "1.5K"
// stops at the dot and becomes "+1.5K x2".
std::string AmountText(const std::string& quantity, bool doubled) {
    if (!doubled) return "+" + quantity;
    int number = 0;
    const char* end = quantity.data() + quantity.size();
    const auto [stop, error] = std::from_chars(quantity.data(), end, number);
    // Both checks count: an empty text stops at its end but reports an error, and "1.5K" reports
    // none but stops early. The product is a long long, so doubling a large int does not overflow.
    return stop == end && error == std::errc() ? fmt::format("+{}", 2LL * number) : "+" + quantity + " x2";
}

// Empty for data that is no IReward and for categories without a counter here, such as manager
// cards; Arrive then plays its sound and moves no counter.
std::optional<CurrencyType> CounterOf(const IRewardDisplayData& data) {
    const auto* reward = dynamic_cast<const IReward*>(&data);
    if (!reward) return {};
    switch (reward->Category()) {
        case ItemCategory::Research: return CurrencyType::Research;
        case ItemCategory::Gold: return CurrencyType::Hard;
        case ItemCategory::Cash: return CurrencyType::Soft;
        case ItemCategory::Trophy: return CurrencyType::Medals;
        case ItemCategory::Token: return CurrencyType::Tokens;
        default: return {};
    }
}

}  // namespace

DESCRIBE(ChestAnimationRewardIcon) {
    type.Base<Component>()
        .Field("glow", &ChestAnimationRewardIcon::_glow)
        .Field("icons", &ChestAnimationRewardIcon::_icons)
        .Field("amount", &ChestAnimationRewardIcon::_amount)
        .Field("amountText", &ChestAnimationRewardIcon::_amountText);
}

void ChestAnimationRewardIcon::Reset() {
    _tweens.Clear();
    _rewardData.reset();
    _counter.reset();
    _glow->SetLocalScale(Vector3(0));
    for (const Ref<Image>& icon : _icons) {
        icon->Node().SetLocalScale(Vector3(0));
        icon->GetRectTransform().SetAnchoredPosition({});
        // SetData enables only the icons that it uses, so the rest stay off because of this.
        icon->SetEnabled(false);
        icon->SetAlpha(0);
    }
    _amount->Node().SetLocalScale(Vector3(0));
    _amount->SetAnchoredPosition({});
    // The label is hidden by its scale of 0, not by its alpha, as ShowAnimation only ever fades it
    // out.
    _amountText->SetAlpha(1);
}

void ChestAnimationRewardIcon::SetData(std::shared_ptr<IRewardDisplayData> rewardData, Vector3 startPosition,
                                       Rect targetBounds, std::string soundName, int quantity, bool doubled) {
    _rewardData = std::move(rewardData);
    _counter = CounterOf(*_rewardData);
    _targetBounds = targetBounds;
    _soundName = std::move(soundName);
    // Keeps the loop and the launches within _icons: 5 asked of a group with 3 icons gives 3. A
    // request for 0 still sends one.
    _quantity = Math::Clamp(quantity, 1, static_cast<int>(_icons.size()));
    for (int i = 0; i < _quantity; ++i) {
        _icons[i]->SetEnabled(true);
        _icons[i]->SetSprite(_rewardData->Icon());
        // The last icon in use is not scattered and stays in the middle, where Reset put it. With
        // a quantity of 1 that is the only icon.
        if (i + 1 == _quantity) break;
        const int x = Random::Range(-120, 120);
        _icons[i]->GetRectTransform().SetAnchoredPosition(Vector2(x, Random::Range(-80, 80)));
    }
    _amountText->SetText(AmountText(_rewardData->Quantity(), doubled));
    Node().SetPosition(startPosition);
}

void ChestAnimationRewardIcon::ShowAnimation() {
    using namespace ObjectTweens;
    // The glow grows for half a second and is gone at 0.9, during two turns that take a second.
    // The label rises for 1.5 seconds and fades over the last one.
    _tweens += Tweens::Sequence(*this)
                   .Insert(0, Scale(_amount, 1, 1.2f))
                   .Insert(0, LocalMove(_amount, Axis::Y, AmountRise, 1.5f))
                   .Insert(0.5f, Fade(*_amountText, 0, 1))
                   .Insert(0, LocalSpinBy(_glow, {0, 0, 720}, 1))
                   .Insert(0, Scale(_glow, 1, 0.5f))
                   .Insert(0.5f, Scale(_glow, 0, 0.4f))
                   .AsSubscription();
    // Counts down from the last icon in use, so the one in the middle leaves first: of 5, place 0
    // is _icons[4] and place 4 is _icons[0].
    for (int place = 0; place < _quantity; ++place) Launch(*_icons[_quantity - 1 - place], place);
}

// An icon waits 0.1 seconds per place, drifts for 1, flies for 0.5 and fades for 0.1. Place 0
// arrives at 1.5 seconds, place 4 at 1.9.
void ChestAnimationRewardIcon::Launch(Image& icon, int place) {
    using namespace ObjectTweens;
    // A lone icon grows larger and does not drift, but its move by zero still fills the second
    // before the flight.
    const bool alone = _quantity == 1;
    _tweens += Tweens::Sequence(*this)
                   .AppendInterval(static_cast<float>(place) * SecondsBetweenIcons)
                   .Append(LocalMoveBy(icon, alone ? Vector3() : Vector3(-25, -25, 0), 1))
                   .Join(Scale(icon, alone ? 1.5f : 1, 0.5f))
                   .Join(Fade(icon, 1, 0.5f))
                   .Append(Move(icon, Vector3(_targetBounds.Center(), 0), 0.5f).SetEase(Ease::InSine))
                   .Join(Scale(icon, 0.65f, 0.5f))
                   .AppendCallback([this, place] { Arrive(place); })
                   .Append(Fade(icon, 0, 0.1f))
                   .AsSubscription();
}

void ChestAnimationRewardIcon::Arrive(int place) const {
    // Each arrival sounds higher than the one before: place 0 plays at pitch 1, place 4 at 1.8.
    Systems::Get<BrintAudioSystem>()->Play(_soundName, false, {}, false, 1 + PitchStep * static_cast<float>(place));
    if (_counter) AnimatedCurrencySystem::ShowCurrency(*_counter, true);
}
