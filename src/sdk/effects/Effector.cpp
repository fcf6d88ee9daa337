/*
 * Keeps the record an effector works from, then turns an effect's progress into an eased value and
 * hands it to the subclass's forward or reversed play.
 */
#include "sdk/effects/Effector.h"

#include "engine/core/reflection/Describe.h"
#include "sdk/core/log/Log.h"

namespace Helvanta::Effects {

DESCRIBE(Effector) { type.Base<Component>(); }

void ReportWrongData(std::string_view dataName) {
    Log::ErrorFormat("The assigned data can't be cast to {0}. Assuming defaults.", dataName);
}

bool Effector::AssignData(std::shared_ptr<Internal::EffectorData> data) {
    // Stored before the check, so a null record also replaces an earlier one.
    internalData = std::move(data);
    if (internalData) return true;
    Log::Error("The assigned data is null. Effector can't work properly w/o it. It won't be created.");
    return false;
}

// internalData must be non-null here. The progress is rescaled from the record's span to curve
// time before the curve is read, so a part of the effect's run can drive the whole curve.
void Effector::Process(const Curve& mainCurve, const Internal::EffectBehaviour& behaviour, bool transition) {
    const Internal::EffectorData& data = *internalData;
    const float time = Math::TransformedLerp(data.spanStart, data.spanEnd, 0, 1, behaviour.Progress, true);
    const float value = (data.overrideAnimationCurve ? data.animationCurve : mainCurve).Evaluate(time);
    if (behaviour.Data.behaviour == BehaviourType::Play) {
        ProcessPlayForward(value, transition);
    } else {
        ProcessPlayReversed(value, transition);
    }
}

}  // namespace Helvanta::Effects
