#include "ui/widgets/TutorialMessagePosition.h"

#include <algorithm>
#include <iterator>

#include "engine/app/Screen.h"
#include "engine/core/reflection/Describe.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "ui/localization/LocalizedLabel.h"

DESCRIBE(TutorialMessagePositionComponent) {
    type.Base<Component>()
        .Field("pivot", &TutorialMessagePositionComponent::_pivot)
        .Field("tutorialMessagePosition", &TutorialMessagePositionComponent::_tutorialMessagePosition)
        .Field("keepClear", &TutorialMessagePositionComponent::_keepClear)
        .Field("keepClearIfRoom", &TutorialMessagePositionComponent::_keepClearIfRoom);
}

PositionAndPivot TutorialMessagePositionComponent::GetPositionAndPivot() const {
    if (!_keepClear.empty()) Place();
    return _clearSpot.value_or(PositionAndPivot{_tutorialMessagePosition->Node().Position(), _pivot});
}

namespace {

using Band = std::pair<float, float>;

// Where each part shows: an object faded out by its canvas groups takes no room.
void AddShown(const std::vector<Ref<RectTransform>>& parts, std::vector<Rect>& shown) {
    for (const Ref<RectTransform>& part : parts) {
        if (!part || !part->Node().ActiveInHierarchy()) continue;
        float alpha = 1;
        for (const Ref<CanvasGroup>& group : part->Node().GetComponentsInParent<CanvasGroup>()) alpha *= group->Alpha();
        const Rect rect = part->ScreenRect();
        if (alpha > 0.01f && !rect.Empty()) shown.push_back(rect);
    }
}

// What shows of each part, from its bottom to its top.
std::vector<Band> Shown(const std::vector<Ref<RectTransform>>& parts) {
    std::vector<Rect> rects;
    AddShown(parts, rects);
    std::vector<Band> shown;
    for (const Rect& rect : rects) shown.emplace_back(rect.y, rect.Max().y);
    return shown;
}

// The bands of the safe area that none of them crosses, from the bottom up.
std::vector<Band> Between(std::vector<Band> taken, const Rect& safe) {
    std::ranges::sort(taken);
    std::vector<Band> bands;
    float from = safe.y;
    for (const auto& [bottom, top] : taken) {
        if (std::min(bottom, safe.Max().y) > from) bands.emplace_back(from, std::min(bottom, safe.Max().y));
        from = std::max(from, top);
    }
    if (safe.Max().y > from) bands.emplace_back(from, safe.Max().y);
    return bands;
}

}  // namespace

std::vector<Rect> TutorialMessagePositionComponent::ShownParts() const {
    std::vector<Rect> shown;
    AddShown(_keepClear, shown);
    AddShown(_keepClearIfRoom, shown);
    return shown;
}

void TutorialMessagePositionComponent::Place() const {
    const std::vector<Band> hard = Shown(_keepClear);
    if (hard.empty()) {
        _clearSpot.reset();
        _band.reset();
        return;
    }
    std::vector<Band> all = hard;
    std::ranges::copy(Shown(_keepClearIfRoom), std::back_inserter(all));
    const Rect safe = Screen::SafeArea();

    // The words need the height of this rectangle. A band that holds them stays while it is clear, so that they
    // hold still as the chest drops away under them; otherwise the highest band that holds them, or the widest.
    const float room = _tutorialMessagePosition->ScreenRect().height;
    const auto fits = [room](Band band) { return band.second - band.first >= room; };
    const auto within = [](const std::vector<Band>& bands, Band band) {
        return std::ranges::any_of(bands,
                                   [&](Band free) { return free.first <= band.first && band.second <= free.second; });
    };
    const std::vector<Band> clear = Between(all, safe);
    if (!_band || !fits(*_band) || !within(clear, *_band)) {
        // What is kept clear only where there is room for the words gives way when there is none.
        const bool roomy = std::ranges::any_of(clear, fits);
        const std::vector<Band> bands = roomy ? clear : Between(hard, safe);
        const auto highest = std::ranges::find_if(bands.rbegin(), bands.rend(), fits);
        if (highest != bands.rend())
            _band = *highest;
        else if (!bands.empty())
            _band = *std::ranges::max_element(bands, {}, [](Band band) { return band.second - band.first; });
        else
            _band = Band{safe.y, safe.Max().y};
    }

    // The words hang from the top of the band: cards that come in below them later spread from the middle of the
    // screen, away from them.
    const float top = _band->second;
    _clearSpot = PositionAndPivot{{safe.Center().x, top, 0}, {0.5f, 1}};
    // The shade that the host stands on goes with her.
    _tutorialMessagePosition->Node().SetPosition({safe.Center().x, top - room / 2, 0});
}

DESCRIBE(TutorialMessageVariant) {
    type.Base<Component>()
        .Field("label", &TutorialMessageVariant::_label)
        .Field("titleLabel", &TutorialMessageVariant::_titleLabel);
}

void TutorialMessageVariant::SetText(std::string_view text) { _label->SetKeyOrText(text); }

bool TutorialMessageVariant::ShowsWords() const { return _label->Node().ActiveInHierarchy(); }

void TutorialMessageVariant::SetTitle(std::string_view titleText) {
    _titleLabel->Node().SetActive(!titleText.empty());
    _titleLabel->SetKeyOrText(titleText);
}
