/*
 * Drives the podium strip in one of two modes, chosen anew on every SetProgress by comparing the
 * speed with maxSpeed. Both modes write the same offset and end in Show, which turns it into the
 * strip's fill.
 */
#include "world/sibling/StagePodiumLine.h"

#include "engine/core/Time.h"
#include "engine/core/reflection/Describe.h"
#include "engine/render/Drawable.h"

namespace MarrokScripts::View {

DESCRIBE(StagePodiumLine) {
    type.Base<Component>()
        .Field("maxSpeed", &StagePodiumLine::maxSpeed)
        .Field("fillTiling", &StagePodiumLine::fillTiling)
        .Field("endlessTiling", &StagePodiumLine::endlessTiling);
}

DESCRIBE(TractorCurrencyLabelPoint) { type.Base<Component>(); }

void StagePodiumLine::SetProgress(float normalizedProgress, float speed) {
    speed < maxSpeed ? SetFillEffect(normalizedProgress) : SetEndlessEffect();
}

void StagePodiumLine::SetFillEffect(float progress) {
    if (_mode != Mode::Fill) {
        _mode = Mode::Fill;
        _tiling = fillTiling;
    }
    // A progress of 0.5 becomes an offset of 0.25, and Show divides by MaxOffset to get the half
    // back.
    _offset.x = ConvertToRange(progress, 0, 1, MinOffset, MaxOffset);
    Show();
}

void StagePodiumLine::SetEndlessEffect() {
    if (_mode != Mode::Endless) {
        _mode = Mode::Endless;
        _tiling = endlessTiling;
    }
    _offset.x += Time::DeltaTime() * maxSpeed;
    // Restarts at MinOffset and drops the overshoot, so the offset stays within its range after a
    // long frame.
    if (_offset.x > MaxOffset) _offset.x = MinOffset;
    Show();
}

void StagePodiumLine::Show() {
    const Ref<Drawable> strip = GetComponent<Drawable>();
    if (!strip) return;
    // Filling, the strip shows its share; running endlessly, it is full and its glow runs along.
    strip->SetFill(_mode == Mode::Fill ? _offset.x / MaxOffset : 1);
}

}  // namespace MarrokScripts::View
