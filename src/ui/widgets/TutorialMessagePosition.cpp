#include "ui/widgets/TutorialMessagePosition.h"

#include <algorithm>

#include "engine/app/Screen.h"
#include "engine/core/reflection/Describe.h"
#include "engine/ui/RectTransform.h"
#include "ui/localization/Localize.h"
#include "ui/localization/LocalizedLabel.h"

DESCRIBE(TutorialMessagePositionComponent) {
    type.Base<Component>()
        .Field("pivot", &TutorialMessagePositionComponent::_pivot)
        .Field("tutorialMessagePosition", &TutorialMessagePositionComponent::_tutorialMessagePosition)
        .Field("keepClear", &TutorialMessagePositionComponent::_keepClear);
}

PositionAndPivot TutorialMessagePositionComponent::GetPositionAndPivot() const {
    return _clearSpot.value_or(PositionAndPivot{_tutorialMessagePosition->Node().Position(), _pivot});
}

void TutorialMessagePositionComponent::Update() {
    if (_keepClear.empty()) return;
    std::vector<std::pair<float, float>> taken;
    for (const Ref<RectTransform>& part : _keepClear) {
        if (!part || !part->Node().ActiveInHierarchy()) continue;
        const Rect rect = part->ScreenRect();
        if (!rect.Empty()) taken.emplace_back(rect.y, rect.Max().y);
    }
    if (taken.empty()) {
        _clearSpot.reset();
        _band.reset();
        return;
    }
    const Rect safe = Screen::SafeArea();
    // A band stays while it is clear, so that the words hold still as the chest drops away under them.
    const auto crosses = [](std::pair<float, float> band, std::pair<float, float> part) {
        return part.first < band.second && band.first < part.second;
    };
    if (!_band || std::ranges::any_of(taken, [&](const auto& part) { return crosses(*_band, part); })) {
        std::ranges::sort(taken);
        std::pair<float, float> widest{safe.y, safe.y};
        float from = safe.y;
        const auto consider = [&](float to) {
            if (to - from > widest.second - widest.first) widest = {from, to};
        };
        for (const auto& [bottom, top] : taken) {
            consider(std::min(bottom, safe.Max().y));
            from = std::max(from, top);
        }
        consider(safe.Max().y);
        _band = widest;
    }

    const auto [low, high] = *_band;
    float y = (low + high) / 2;
    Vector2 pivot{0.5f, 0.5f};
    if (high >= safe.Max().y) {
        y = high;
        pivot.y = 1;
    } else if (low <= safe.y) {
        y = low;
        pivot.y = 0;
    }
    _clearSpot = PositionAndPivot{{safe.Center().x, y, 0}, pivot};
    // The shade that the host stands on goes with her.
    _tutorialMessagePosition->Node().SetPosition({safe.Center().x, (low + high) / 2, 0});
}

DESCRIBE(TutorialMessageVariant) {
    type.Base<Component>()
        .Field("label", &TutorialMessageVariant::_label)
        .Field("titleLabel", &TutorialMessageVariant::_titleLabel);
}

void TutorialMessageVariant::SetText(std::string_view text) { _label->SetRawText(Localize::TextOrItself(text)); }

bool TutorialMessageVariant::ShowsWords() const { return _label->Node().ActiveInHierarchy(); }

void TutorialMessageVariant::SetTitle(std::string_view titleText) {
    _titleLabel->Node().SetActive(!titleText.empty());
    _titleLabel->SetRawText(Localize::TextOrItself(titleText));
}
