/*
 * Calls OnHold repeatedly during a hold, at a rate chosen by the whole seconds held so far.
 */
#include "ui/widgets/AssemblyHoldButton.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/core/reflection/Describe.h"

DESCRIBE(AssemblyHoldButton) {
    type.Base<Component>()
        .Field("Interactable", &AssemblyHoldButton::Interactable)
        .Field("_tapsPerSecond", &AssemblyHoldButton::_tapsPerSecond);
}

void AssemblyHoldButton::OnPointerDown(PointerEvent&) {
    if (!Interactable) return;
    _holdStart = Time::GameTime();
    _holding = Engine::OnFrame(FramePhase::Update, [this] { Hold(); });
}

void AssemblyHoldButton::Hold() {
    if (!Interactable) return Dispose();
    const double now = Time::GameTime();
    const double held = now - _holdStart;
    if (held <= InitialWaitTime) return;
    // Beyond the table its last rate applies: with three entries, 5.2 seconds use index 2, where a
    // rate of 4 spaces repeats more than 0.25 seconds apart.
    const int second = std::min(Math::TruncateToInt(held), static_cast<int>(_tapsPerSecond.size()) - 1);
    if (now - _lastRepeat <= 1.0 / _tapsPerSecond.at(second)) return;
    _lastRepeat = now;
    OnHold();
}
