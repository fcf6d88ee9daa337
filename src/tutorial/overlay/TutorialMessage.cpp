#include "tutorial/overlay/TutorialMessage.h"

#include "engine/app/Screen.h"
#include "engine/core/reflection/Describe.h"
#include "engine/core/rx/Observable.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "ui/widgets/TutorialMessagePosition.h"

DESCRIBE(TutorialMessage) {
    type.Base<UIWindow>()
        .Field("tutorialMessageVariants", &TutorialMessage::_tutorialMessageVariants)
        .Field("content", &TutorialMessage::_content)
        .Field("tapHint", &TutorialMessage::_tapHint);
}

void TutorialMessage::SetMessagePositionInterface(std::shared_ptr<ITutorialMessagePlacementPicker> picker) {
    _tutorialMessagePosition = std::move(picker);
}

void TutorialMessage::SetText(std::string_view locKey) {
    for (const auto& variant : _tutorialMessageVariants) variant->SetText(locKey);
}

void TutorialMessage::SetTitle(std::string_view locKey) {
    for (const auto& variant : _tutorialMessageVariants) variant->SetTitle(locKey);
}

void TutorialMessage::SetWorldPosition(TutorialMessagePlacementEnum placement) {
    _currentPosition = placement;
    RefreshPosition();
}

void TutorialMessage::SetVisible(bool visible) { SetOpen(visible); }

std::optional<Rect> TutorialMessage::ScreenRect() const {
    if (AnimationStatus() == UIAnimStatus::Hidden || !GetCanvas().Enabled() || !_shown || !_shown->ShowsWords())
        return std::nullopt;
    return _content->ScreenRect();
}

void TutorialMessage::EnableOverrideSorting(int group) {
    GetCanvas().SetOverrideSorting(true);
    GetCanvas().SetSortingOrder(GetCanvas().RootCanvas().SortingOrder() + group);
}

void TutorialMessage::DisableOverrideSorting() { GetCanvas().SetOverrideSorting(false); }

bool TutorialMessage::WaitsForTap() const {
    return AnimationStatus() == UIAnimStatus::Shown && GetCanvas().Enabled() && _tapHint->ActiveSelf();
}

void TutorialMessage::AddListeners() {
    _disposables += Observables::EveryLateUpdate().Subscribe([this] { RefreshPosition(); });
}

void TutorialMessage::RefreshPosition() {
    const TutorialMessagePlacementData place = _tutorialMessagePosition->GetPositionAndPivot(_currentPosition);
    _shown = _tutorialMessageVariants.at(place.AvatarPlacementId);
    for (const auto& variant : _tutorialMessageVariants) variant->Node().SetActive(variant == _shown);

    const Vector2 size = _content->Size() * GetCanvas().RootCanvas().ScaleFactor();
    const Rect safe = Screen::SafeArea();
    const Vector2 lowest = safe.Min() + size * place.Pivot;
    const Vector2 highest = safe.Max() - size * (1.0f - place.Pivot);
    if (_content->Pivot() != place.Pivot) _content->SetPivot(place.Pivot);
    _content->Node().SetPosition({glm::max(lowest, glm::min(Vector2(place.Position), highest)), 0});
}

void TutorialMessageMediator::SetMediatorData() {
    // The window is used again and again.
    _typedView->SetTitle("");
    _typedView->SetWaitsForTap(false);
    _typedView->DisableOverrideSorting();

    _typedView->SetMessagePositionInterface(_data->TutorialMessagePositionInterface);
    _typedView->SetText(_data->TextLocKey);
    _typedView->SetWorldPosition(_data->TutorialMessagePositionEnum);
}
