#include "ui/widgets/TutorialMessagePosition.h"

#include "engine/core/reflection/Describe.h"
#include "engine/ui/RectTransform.h"
#include "ui/localization/Localize.h"
#include "ui/localization/LocalizedLabel.h"

DESCRIBE(TutorialMessagePositionComponent) {
    type.Base<Component>()
        .Field("pivot", &TutorialMessagePositionComponent::_pivot)
        .Field("tutorialMessagePosition", &TutorialMessagePositionComponent::_tutorialMessagePosition);
}

PositionAndPivot TutorialMessagePositionComponent::GetPositionAndPivot() const {
    return {_tutorialMessagePosition->Node().Position(), _pivot};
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
