/*
 * Writes the remaining time over a stage, but only while toggled active. Hide and Show change just
 * the text's colour, so a hidden timer keeps taking new times and is current when it reappears.
 */
#include "world/stage/DanceStageTimer.h"

#include "engine/core/reflection/Describe.h"
#include "engine/ui/Text.h"
#include "framework/extensions/TimeSpanExtensions.h"

DESCRIBE(DanceStageTimer) {
    type.Base<Component>()
        .Field("timer", &DanceStageTimer::_timer)
        .Field("positionOffset", &DanceStageTimer::_positionOffset);
}

void DanceStageTimer::ToggleActiveState(bool state) {
    _isActive = state;
    _timer->Node().SetActive(state);
}

void DanceStageTimer::SetTimer(TimeSpan timeLeft) {
    if (_isActive) _timer->SetText(TimeSpanExtensions::FormatTimeSpanForDisplay(timeLeft));
}

void DanceStageTimer::Hide() { _timer->SetColor(Color::Clear()); }

void DanceStageTimer::Show() { _timer->SetColor(Color::White()); }
