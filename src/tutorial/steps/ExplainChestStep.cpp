#include "tutorial/steps/ExplainChestStep.h"

#include "engine/ui/Graphic.h"
#include "tutorial/guidance/TutorialElements.h"
#include "tutorial/guidance/TutorialWindows.h"
#include "tutorial/scenario/TutorialMessageDisposableWrapper.h"
#include "windows/chest/ChestAnimation.h"

namespace {

// The chest's own backing for the message.
Subscription ShowSceneOverlay() {
    const Ref<IRegisteredElement> element = TutorialElements::Find(RegisteredElementType::ChestSceneOverlay);
    if (!element) return {};
    const Ref<Graphic> overlay = element->GetComponent<Graphic>();
    overlay->SetEnabled(true);
    return Subscription([overlay] {
        if (overlay) overlay->SetEnabled(false);
    });
}

}  // namespace

Task<> ExplainChestStep::StartStepTasks() {
    using namespace TutorialWindows;
    co_await WaitUntil([] { return OpenChest() || !IsCelebrating(); });
    const Ref<ChestAnimation> chest = OpenChest();
    if (!chest) co_return;

    // A chest with a single reward never comes to its summary.
    const Task<> gone = WaitUntil([&] { return !chest || !chest->Node().ActiveInHierarchy(); });
    const auto moments =
        Observables::FromEvent(ChestAnimation::AnimationStateChanged()).Where([this](ChestPopupAnimationState state) {
            return state == _moment;
        });
    if (co_await WhenAny(FirstValue(moments), gone) == 1) co_return;

    Subscription overlay = ShowSceneOverlay();
    TutorialMessageDisposableWrapper message;
    message.ShowInfoMessage(_message, _placement).Forget();
    const auto close = [&] {
        overlay.Dispose();
        message.CloseInfoMessage();
    };
    const Subscription claim = chest->onPreDisposed.Subscribe(close);
    // The word is about what is on show: the next card or the summary takes it away.
    const auto next = Observables::FromEvent(ChestAnimation::AnimationStateChanged());
    if (co_await WhenAny(FirstValue(next), gone) == 0) close();
    co_await gone;
}
