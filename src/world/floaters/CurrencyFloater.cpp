#include "world/floaters/CurrencyFloater.h"

#include "engine/core/reflection/Describe.h"
#include "engine/ui/Text.h"

namespace {
constexpr Color Highlight{1, 235 / 255.0f, 4 / 255.0f, 1};
}

DESCRIBE(CurrencyFloater) {
    type.Base<Component>()
        .Field("maxOffset", &CurrencyFloater::_maxOffset)
        .Field("label", &CurrencyFloater::_label)
        .Field("labelTransform", &CurrencyFloater::_labelTransform);
}

void CurrencyFloater::Show(const FloaterEmission& emission) {
    Node().SetPosition(emission.position);
    // Three significant digits, as the incomes beside it: what a single sale brings is no place for more.
    _label->SetText("+" + emission.amount.ToString());
    _label->SetColor(emission.highlighted ? Highlight : Color::White());
    _labelTransform->SetLocalPosition({});
}

void CurrencyFloater::Dispose() {
    _animation.Dispose();
    if (const auto recycle = std::exchange(Recycle, {})) recycle(*this);
}
