/*
 * Describes the effect records to reflection and supplies the copying, parameter access and time
 * mapping they need. Content stores effector parameters in plain lists under one base class;
 * InitializeWithData carries them over to the concrete class that Effect creates. At run time
 * EffectBehaviour::Resolve turns the time of the whole effect into the progress of one segment,
 * and keeps the previous value so that Effect can tell whether it moved.
 */
#include "sdk/effects/EffectData.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/reflection/Describe.h"
#include "sdk/effects/Effector.h"

namespace Helvanta::Effects {

// From a base of 0 to 10 onto a target of 100 to 200, a t of 2.5 gives 125. Without clampInput the
// line continues past the ends, so 12 gives 220.
float Math::TransformedLerp(float baseMin, float baseMax, float targetMin, float targetMax, float t, bool clampInput) {
    // Keeps the division below from being one by zero when both ends are equal.
    if (std::abs(baseMin - baseMax) <= std::numeric_limits<float>::denorm_min()) baseMax += 0.001f;
    // The clamp takes baseMin as the lower end, so with clampInput the base has to be given in
    // ascending order.
    if (clampInput) t = t < baseMin ? baseMin : std::min(t, baseMax);
    return targetMin + (targetMax - targetMin) * (t - baseMin) / (baseMax - baseMin);
}

DESCRIBE(BehaviourData) {
    type.Field("behaviour", &BehaviourData::behaviour)
        .Field("lifetimeStart", &BehaviourData::lifetimeStart)
        .Field("lifetimeEnd", &BehaviourData::lifetimeEnd)
        .Field("editorPriority", &BehaviourData::editorPriority)
        .Field("loopCount", &BehaviourData::loopCount);
}

DESCRIBE(EffectData) {
    type.Field("mainEffectCurve", &EffectData::mainEffectCurve)
        .Field("ignoreTimeScale", &EffectData::ignoreTimeScale)
        .Field("durationTime", &EffectData::durationTime)
        .Field("reverseDurationTimeEqual", &EffectData::reverseDurationTimeEqual)
        .Field("reverseDurationTime", &EffectData::reverseDurationTime)
        .Field("effectorData", &EffectData::effectorData)
        .Field("behaviour", &EffectData::behaviour);
}

DESCRIBE(EffectDataContainer) { type.Field("data", &EffectDataContainer::data); }

EffectData EffectData::MemberwiseClone() const {
    EffectData copy;
    copy.mainEffectCurve = mainEffectCurve;
    copy.ignoreTimeScale = ignoreTimeScale;
    for (const BehaviourData& segment : behaviour) {
        // editorPriority is not carried over and is false in the copy.
        copy.behaviour.push_back({.behaviour = segment.behaviour,
                                  .lifetimeStart = segment.lifetimeStart,
                                  .lifetimeEnd = segment.lifetimeEnd,
                                  .loopCount = segment.loopCount});
    }
    // Each new record is first made with its defaults and then overwritten in place.
    for (const Internal::EffectorData& record : effectorData)
        copy.effectorData.emplace_back().InitializeWithData(record);
    return copy;
}

namespace Internal {

DESCRIBE(EffectorData) {
    using D = EffectorData;
    type.Field("instanceTypeClass", &D::instanceTypeClass)
        .Field("overrideAnimationCurve", &D::overrideAnimationCurve)
        .Field("spanStart", &D::spanStart)
        .Field("spanEnd", &D::spanEnd)
        .Field("heightInStandardLines", &D::heightInStandardLines)
        .Field("isInitialized", &D::isInitialized)
        .Field("animationCurve", &D::animationCurve)
        .Field("floatValues", &D::floatValues)
        .Field("intValues", &D::intValues)
        .Field("vectorValues", &D::vectorValues)
        .Field("stringValues", &D::stringValues)
        .Field("objectValues", &D::objectValues);
}

// The base answers with Effector itself, which Effect::CreateEffectors takes as a sign that there
// is nothing to make. A concrete record has to override this.
const ClassType& EffectorData::InstanceType() const { return Effector::StaticType(); }

// Copies the values only. The object's own class stays as it is, so a concrete record filled from
// a base one still answers with its own InstanceType.
void EffectorData::InitializeWithData(const EffectorData& other) {
    instanceTypeClass = other.instanceTypeClass;
    overrideAnimationCurve = other.overrideAnimationCurve;
    spanStart = other.spanStart;
    spanEnd = other.spanEnd;
    heightInStandardLines = other.heightInStandardLines;
    isInitialized = other.isInitialized;
    animationCurve = Curve(other.animationCurve.Keys());
    floatValues = other.floatValues;
    intValues = other.intValues;
    vectorValues = other.vectorValues;
    stringValues = other.stringValues;
    // The references are copied, not the objects, so both records point to the same ones.
    objectValues = other.objectValues;
}

namespace {
// With one value in the list, asking for index 3 makes it four long, the new ones being defaults.
// Growing can move the list's storage, so a reference from an earlier call must not be held across
// one with a higher index.
template <class T>
T& Padded(std::vector<T>& values, std::size_t index) {
    if (values.size() <= index) values.resize(index + 1);
    return values[index];
}
template <class T>
T ReadAt(const std::vector<T>& values, std::size_t index) {
    // A record that lacks the parameter makes its effector fail, as bad content should.
    return values.at(index);
}
}  // namespace

// These overloads serve a record that may be changed, where even a read can lengthen the list.
float& EffectorData::FloatAt(std::size_t index) { return Padded(floatValues, index); }
int& EffectorData::IntAt(std::size_t index) { return Padded(intValues, index); }
Vector3& EffectorData::VectorAt(std::size_t index) { return Padded(vectorValues, index); }
std::string& EffectorData::StringAt(std::size_t index) { return Padded(stringValues, index); }
// On a const record the same names throw std::out_of_range instead of padding.
// Effect::ProcessEffectorsForBehaviour catches that when it comes out of an effector's Process.
float EffectorData::FloatAt(std::size_t index) const { return ReadAt(floatValues, index); }
int EffectorData::IntAt(std::size_t index) const { return ReadAt(intValues, index); }
Vector3 EffectorData::VectorAt(std::size_t index) const { return ReadAt(vectorValues, index); }

void EffectBehaviour::Resolve(float x) {
    // Saved before the new value is worked out, since Effect::SetProgress compares the two. After
    // a Reset this becomes 0, so resolving at the segment's start counts as no change.
    lastProgress = Progress;
    float end = Data.lifetimeEnd;
    // A segment of no width is treated as 0.001 wide, which avoids dividing by zero and makes it
    // go from 0 to 1 almost at once.
    if (std::abs(Data.lifetimeStart - Data.lifetimeEnd) <= std::numeric_limits<float>::denorm_min()) end += 0.001f;
    // For a segment from 0.2 to 0.6, an x of 0.3 gives 0.25; before the segment the result is 0
    // and after it 1.
    Progress = std::clamp((x - Data.lifetimeStart) / (end - Data.lifetimeStart), 0.0f, 1.0f);
}

}  // namespace Internal
}  // namespace Helvanta::Effects
