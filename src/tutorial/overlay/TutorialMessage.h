#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "tutorial/overlay/ITutorialMessage.h"
#include "ui/binding/Mediator.h"
#include "ui/window/UIWindow.h"

class TutorialMessageVariant;

// The host's speech bubble. It asks its picker where to stand in every frame, and never leaves the screen.
// Taps go through it.
class TutorialMessage : public UIWindow, public ITutorialMessage {
    REFLECTED(TutorialMessage);

    void SetMessagePositionInterface(std::shared_ptr<ITutorialMessagePlacementPicker> picker) override;
    void SetText(std::string_view locKey) override;
    void SetTitle(std::string_view locKey) override;
    void SetWorldPosition(TutorialMessagePlacementEnum placement) override;
    void SetVisible(bool visible) override;
    void SetWaitsForTap(bool waits) override { _tapHint->SetActive(waits); }
    void EnableOverrideSorting(int group) override;
    void DisableOverrideSorting() override;

    bool WaitsForTap() const;
    // Where the bubble stands on the screen, while it is in sight with words in it.
    std::optional<Rect> ScreenRect() const;

private:
    void AddListeners() override;
    void RemoveListeners() override { KeepListClear({}); }
    void RefreshPosition();
    // A list that the words stand over at the foot of the window on top ends above them, so that none of its lines
    // lies under them; it has its length back once they move or go.
    void KeepListClear(std::optional<Rect> words);
    // Where the bubble and the host are drawn, part by part, around the point that the message is placed by.
    std::vector<Rect> DrawnAround() const;
    // The width that keeps words drawn so around that position beside the buttons down the sides that reach into
    // their height, and the position that goes with it; none where the full width stays.
    static std::optional<std::pair<float, float>> Beside(const std::vector<Rect>& sides, Vector2 position, Vector2 size,
                                                         Vector2 pivot, const std::vector<Rect>& drawn);
    // The height at which words drawn so around that position lie over none of `below`, rising no higher than
    // `highest`; where none does, the height of those tried that hides least of them. With the area it hides there.
    static std::pair<float, float> RisenAbove(const std::vector<Rect>& below, Vector2 position,
                                              const std::vector<Rect>& drawn, float highest);

    // By AvatarPlacementId.
    std::vector<Ref<TutorialMessageVariant>> _tutorialMessageVariants;
    Ref<TutorialMessageVariant> _shown;
    Ref<RectTransform> _content;
    Ref<SceneObject> _tapHint;

    // As the template has it: the message narrows beside the buttons down a side of the screen, and widens again.
    std::optional<float> _fullWidth;
    std::shared_ptr<ITutorialMessagePlacementPicker> _tutorialMessagePosition;
    TutorialMessagePlacementEnum _currentPosition{};
    // The list made shorter, and the bottom of its view as it was.
    Ref<RectTransform> _shortList;
    float _listBottom = 0;
};

class TutorialMessageMediator : public Mediator<TutorialMessageData, ITutorialMessage> {
    void SetMediatorData() override;
};
