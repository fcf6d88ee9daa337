/*
 * Displays the rewards of a pass, either as a fixed list or as a row that moves by itself and
 * starts over without a visible jump. SetContent assigns rewards to a fixed set of elements, and
 * Update then advances one shared position from which Arrange derives every element's place, size
 * and opacity. Arrange needs at least one reward, which both of its callers check. The derived
 * carousel extends SetContent and Arrange with amounts and a glow that follows the middle element.
 */
#include "windows/store/passes/StoreCarousel.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/core/reflection/Describe.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "rewards/Reward.h"
#include "ui/tooltips/InfoButton.h"

namespace {

void SetAlpha(Graphic& graphic, float alpha) {
    Color color = graphic.GetColor();
    color.a = alpha;
    graphic.SetColor(color);
}

}  // namespace

DESCRIBE(StoreCarouselElement) {
    type.Base<Component>()
        .Field("rewardIcon", &StoreCarouselElement::_rewardIcon)
        .Field("rewardName", &StoreCarouselElement::_rewardName)
        .Field("rewardDescription", &StoreCarouselElement::_rewardDescription)
        .Field("infoButton", &StoreCarouselElement::_infoButton);
}

DESCRIBE(LurvanStoreCarouselElement) {
    type.Base<StoreCarouselElement>().Field("rewardAmount", &LurvanStoreCarouselElement::_rewardAmount);
}

DESCRIBE(StoreRewardsList) { type.Base<Component>().Field("elements", &StoreRewardsList::_elements); }

DESCRIBE(StoreCarousel) {
    type.Base<Component>()
        .Field("elements", &StoreCarousel::_elements)
        .Field("elementsVisibleAtOnce", &StoreCarousel::_elementsVisibleAtOnce)
        .Field("speed", &StoreCarousel::_speed)
        .Field("zoomCurve", &StoreCarousel::_zoomCurve)
        .Field("minElementScale", &StoreCarousel::_minElementScale)
        .Field("maxElementScale", &StoreCarousel::_maxElementScale)
        .Field("description", &StoreCarousel::_description)
        .Field("descriptionFadeCurve", &StoreCarousel::_descriptionFadeCurve);
}

DESCRIBE(LurvanStoreCarousel) {
    type.Base<StoreCarousel>()
        .Field("glowImage", &LurvanStoreCarousel::_glowImage)
        .Field("glowFadeCurve", &LurvanStoreCarousel::_glowFadeCurve)
        .Field("glowMinMaxScale", &LurvanStoreCarousel::_glowMinMaxScale)
        .Field("glowMinMaxAlpha", &LurvanStoreCarousel::_glowMinMaxAlpha);
}

void StoreCarouselElement::SetRewardData(const CarouselRewardEntry& entry) {
    _rewardIcon->SetSprite(entry.icon);
    // Scales the icon's node and not the element's, whose scale the carousel overwrites in
    // Arrange.
    _rewardIcon->Node().SetLocalScale(Vector3(1, 1, 1) * entry.scale);
    if (_rewardName) _rewardName->SetText(entry.name);
    if (_rewardDescription) _rewardDescription->SetText(entry.description);
    if (!_infoButton) return;
    // A null rewardDisplayData casts to null as well, so such an entry just hides its info button.
    const bool hasContents = dynamic_cast<IRewardWithContent*>(entry.rewardDisplayData.get()) != nullptr;
    _infoButton->Node().SetActive(hasContents);
    if (hasContents) _infoButton->SetRewardData(entry.rewardDisplayData);
}

void LurvanStoreCarouselElement::SetRewardAmount(std::string_view text) {
    if (_rewardAmount) _rewardAmount->SetText(text);
}

void StoreRewardsList::SetContent(const CarouselRewards& content) {
    // The list names the kinds of benefit, so rewards that are described alike make one row.
    std::vector<const CarouselRewardEntry*> rows;
    for (const CarouselRewardEntry& reward : content.rewards) {
        const auto alike = [&](const CarouselRewardEntry* row) { return row->description == reward.description; };
        // The first of several rewards with the same description keeps the row. Rewards without a
        // description are never merged. The rows point into `content`, which outlives this call.
        if (reward.description.empty() || std::ranges::none_of(rows, alike)) rows.push_back(&reward);
    }
    for (std::size_t i = 0; i < _elements.size(); ++i) {
        _elements[i]->Node().SetActive(i < rows.size());
        if (i < rows.size()) _elements[i]->SetRewardData(*rows[i]);
    }
}

void StoreCarousel::SetContent(const CarouselRewards& content) {
    _carouselRewards = content.rewards;
    // Keeps as many elements free as are visible at once, for the repeats at the end. With 8
    // elements and 3 visible there is room for 5 rewards: elements 5, 6 and 7 repeat rewards 0, 1
    // and 2, and a sixth reward would be cut.
    const auto room = std::max<std::ptrdiff_t>(0, std::ssize(_elements) - _elementsVisibleAtOnce);
    _carouselRewards.resize(std::min(std::ssize(_carouselRewards), room));

    const std::size_t count = _carouselRewards.size();
    for (std::size_t i = 0; i < _elements.size(); ++i) {
        // Testing the count first also keeps `i % count` below from dividing by zero.
        const bool used = count > 0 && i < count + _elementsVisibleAtOnce;
        _elements[i]->Node().SetActive(used);
        if (used) _elements[i]->SetRewardData(_carouselRewards[i % count]);
    }
    _position = 0;
    if (_description) _description->SetText("");
    if (count > 0) Arrange();
}

void StoreCarousel::Update() {
    if (!_running || _carouselRewards.empty()) return;
    // Wraps at the number of rewards, not of elements. With 5 rewards, position 5 would show
    // elements 5 to 7, which look the same as elements 0 to 2 at position 0. Unscaled time keeps
    // the row moving at its own speed whatever the game's time scale is.
    _position = std::fmod(_position + _speed * Time::UnscaledDeltaTime(), static_cast<float>(_carouselRewards.size()));
    Arrange();
}

// With 3 visible, position 0.25 puts the middle at 1.25, a quarter off element 1, which gives 0.5.
// Halfway between two elements it gives 1.
float StoreCarousel::CentreOffset() const { return std::abs(MiddlePosition() - std::round(MiddlePosition())) * 2; }

float StoreCarousel::EdgeAlpha(float distance, float halfWidth, int visibleAtOnce) {
    // Gone by the time it reaches the edge, and whole over this many elements' widths before.
    constexpr float fade = 0.4f;
    // The gap between the element's outer side and the carousel's edge, in element widths. With 3
    // visible and a half width of 0.5, a distance of 0.6 leaves 0.4 and full opacity, 0.8 leaves
    // 0.2 and half opacity, and 1 leaves nothing.
    const float room = static_cast<float>(visibleAtOnce) / 2 - halfWidth - std::abs(distance);
    return std::clamp(room / fade, 0.0f, 1.0f);
}

void StoreCarousel::Arrange() {
    const float width = GetComponent<RectTransform>()->GetRect().width / static_cast<float>(_elementsVisibleAtOnce);
    for (std::size_t i = 0; i < _elements.size(); ++i) {
        const float distance = static_cast<float>(i) - MiddlePosition();
        // The curve's value picks the scale between the two limits: 0.5 with the default limits
        // 0.9 and 1.1 gives 1.0.
        const float scale = std::lerp(_minElementScale, _maxElementScale, _zoomCurve.Evaluate(std::abs(distance)));
        RectTransform& box = *_elements[i]->GetComponent<RectTransform>();
        box.SetAnchoredPosition({distance * width, 0});
        _elements[i]->Node().SetLocalScale({scale, scale, 1});
        // An element fades out as it nears the edge, so that the edge never cuts one in two.
        if (const Ref<CanvasGroup> group = _elements[i]->GetComponent<CanvasGroup>(); group && width > 0) {
            // The element's scaled width is halved and divided by the slot width, as EdgeAlpha
            // counts in slots: a box of 180 at scale 1 in a slot of 200 gives 0.45. The width
            // check above prevents a division by zero.
            const float alpha = EdgeAlpha(distance, box.GetRect().width * scale / 2 / width, _elementsVisibleAtOnce);
            if (alpha != group->Alpha()) group->SetAlpha(alpha);
            // A fully faded element must not catch clicks.
            group->SetBlocksRaycasts(alpha > 0);
        }
    }
    if (!_description) return;
    // The modulo maps a repeated element to its reward: with 5 rewards and the middle at 5.6,
    // element 6 is nearest and shows reward 1. The text changes halfway between two elements,
    // where CentreOffset is 1, so a fade curve that reaches 0 there hides the change.
    _description->SetText(_carouselRewards[std::lround(MiddlePosition()) % _carouselRewards.size()].description);
    SetAlpha(*_description, _descriptionFadeCurve.Evaluate(CentreOffset()));
}

void LurvanStoreCarousel::SetContent(const CarouselRewards& content) {
    // Goes first because it cuts _carouselRewards to the available room, and the amounts below
    // must use the same list. It also calls the overridden Arrange, so the glow is already placed.
    StoreCarousel::SetContent(content);
    if (_glowImage) _glowImage->Node().SetActive(!_carouselRewards.empty());
    if (_carouselRewards.empty()) return;
    for (std::size_t i = 0; i < _elements.size(); ++i) {
        const int amount = _carouselRewards[i % _carouselRewards.size()].amount;
        // A benefit that is not counted has no amount.
        if (auto* element = dynamic_cast<LurvanStoreCarouselElement*>(&*_elements[i]))
            element->SetRewardAmount(amount > 0 ? std::to_string(amount) : "");
    }
}

void LurvanStoreCarousel::Arrange() {
    StoreCarousel::Arrange();
    if (!_glowImage) return;
    // The clamp keeps scale and alpha within their limits even if the curve overshoots. In both
    // vectors x belongs to a glow of 0 and y to a glow of 1.
    const float glow = std::clamp(_glowFadeCurve.Evaluate(CentreOffset()), 0.f, 1.f);
    SetAlpha(*_glowImage, std::lerp(_glowMinMaxAlpha.x, _glowMinMaxAlpha.y, glow));
    _glowImage->Node().SetLocalScale(Vector3(1, 1, 1) * std::lerp(_glowMinMaxScale.x, _glowMinMaxScale.y, glow));
}
