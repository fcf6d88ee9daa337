/*
 * Tracks where a dust trail starts and ends as shares of the field and shows the difference as a
 * fill. Each call works from the step since the previous one, so progress has to arrive in order.
 */
#include "world/sibling/HarvestingDustFX.h"

#include "engine/core/reflection/Describe.h"
#include "engine/render/Drawable.h"

DESCRIBE(HarvestingDustFX) {
    type.Base<Component>()
        .Field("speed", &HarvestingDustFX::speed)
        .Field("fieldEndProgress", &HarvestingDustFX::fieldEndProgress)
        .Field("dustLength", &HarvestingDustFX::dustLength);
}

void HarvestingDustFX::SetProgress(float progress, float harvestingSpeed) {
    // A speed of 0.55 maps to 0.5 and so to a length of 0.55.
    speed = Math::Clamp01((harvestingSpeed - 0.1f) / 0.9f);
    dustLength = 0.3f + 0.5f * speed;
    const float p = progress / fieldEndProgress;
    const float diff = p - _lastProgress;
    if (p == 0 && _lastProgress == 0) {
        _dustStart = 0;
        if (_dustEnd > 0) _dustEnd += _lastPositiveProgressDelta;
    } else {
        // A drop in progress means a new pass, so the start snaps to it instead of running
        // backwards.
        _dustStart = p < _lastProgress ? p : _dustStart + diff;
        _dustEnd += diff;
        if (_dustEnd > 1) _dustEnd = _dustStart - dustLength;
    }
    // Backward jumps are not remembered as a step.
    if (diff > 0) _lastPositiveProgressDelta = diff;
    _lastProgress = p;
    if (const Ref<Drawable> trail = GetComponent<Drawable>()) trail->SetFill(Math::Clamp01(_dustStart - _dustEnd));
}
