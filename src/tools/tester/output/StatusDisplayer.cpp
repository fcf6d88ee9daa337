/*
 * Shows one status text at a time on a label found or made under the status bar, and fades it over
 * half a second. DisplayStatus sets the shared phase back to 0, the Fade coroutine moves it to 1
 * frame by frame, and ApplyFade turns it into colour and opacity. Without a status bar there is no
 * label, and messages are dropped.
 */
#include "tools/tester/output/StatusDisplayer.h"

#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "tools/tester/UIStyles.h"
#include "tools/tester/elements/ElementFactory.h"

namespace Helvanta::TesterGUI {

StatusDisplayer::StatusDisplayer(SceneObject& document) {
    const Ref<SceneObject> bar = document.FindDescendant(UIObjectNames::StatusBar);
    if (!bar) return;
    _statusLabel = bar->GetComponentInChildren<Text>(true);
    if (_statusLabel) return;
    const Ref<SceneObject> label = ElementFactory::MakeElement("Label");
    UIStyles::AddClass(*label, UIStyles::statusText);
    label->SetParent(bar);
    _statusLabel = label->GetComponent<Text>();
}

void StatusDisplayer::DisplayStatus(const std::string& message) {
    if (!_statusLabel) return;
    _statusLabel->SetText(message);
    _fadePhase = 0;
    ApplyFade(0);
    // A fade under way carries on from the phase just reset; a second loop would advance it twice
    // a frame.
    if (_fading) return;
    _fading = true;
    Fade().Forget();
}

Task<> StatusDisplayer::Fade() {
    while (_statusLabel && _fadePhase < 1) {
        co_await NextFrame();
        _fadePhase = std::min(1.0f, _fadePhase + Time::UnscaledDeltaTime() * FadeSpeed);
        ApplyFade(_fadePhase);
    }
    _fading = false;
}

void StatusDisplayer::ApplyFade(float phase) {
    if (!_statusLabel) return;
    const float f = std::clamp(phase, 0.0f, 1.0f);
    // At phase 0.5 green goes from 9 to 5 and blue from 0.2 to 0.6, with the opacity below at 0.7.
    const auto towardsWhite = [f](float channel) { return channel + (1 - channel) * f; };
    _statusLabel->SetColor({towardsWhite(StartColor.r), towardsWhite(StartColor.g), towardsWhite(StartColor.b),
                            towardsWhite(StartColor.a)});
    _statusLabel->Node().GetOrAddComponent<CanvasGroup>()->SetAlpha(1 + f * (TargetOpacity - 1));
}

}  // namespace Helvanta::TesterGUI
