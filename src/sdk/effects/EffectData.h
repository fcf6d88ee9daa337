#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Curve.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/reflection/Enum.h"

class ClassType;

namespace Helvanta::Effects {

enum class ControlMode { Independent, Transition, TransitionShow, TransitionHide };
DESCRIBE_ENUM(ControlMode, Independent, Transition, TransitionShow, TransitionHide);

enum class BehaviourType { Play, PlayReverse, Wait, Loop };
DESCRIBE_ENUM(BehaviourType, Play, PlayReverse, Wait, Loop);

namespace Internal {
enum class EffectState { Davo, Forward, Reverse };
DESCRIBE_ENUM(EffectState, Davo, Forward, Reverse);
}  // namespace Internal

namespace Math {
// Maps t from [baseMin, baseMax] onto [targetMin, targetMax]; a base of no width is taken as 0.001 wide.
float TransformedLerp(float baseMin, float baseMax, float targetMin, float targetMax, float t, bool clampInput);
}  // namespace Math

// One segment of an effect's timeline, in normalised time.
struct BehaviourData {
    REFLECTED_RECORD(BehaviourData);

    BehaviourType behaviour = BehaviourType::Play;
    float lifetimeStart = 0;
    float lifetimeEnd = 1;
    bool editorPriority = false;
    // For a Loop: the number of passes, 0 for endless.
    int loopCount = 0;
};

namespace Internal {

// The parameters of one effector, by position in its lists. The concrete record class is named by
// instanceTypeClass, so that content can hold them all as this one type.
class EffectorData : public Object {
    REFLECTED(EffectorData);

    // The effector component to make for the record; the base's cannot be made.
    virtual const ClassType& InstanceType() const;
    void InitializeWithData(const EffectorData& other);

    std::string instanceTypeClass = "EffectorData";
    bool overrideAnimationCurve = false;
    float spanStart = 0;
    float spanEnd = 1;
    int heightInStandardLines = 0;
    bool isInitialized = false;
    Curve animationCurve{{0, 0, 0, 0}, {1, 1, 0, 0}};
    std::vector<float> floatValues;
    std::vector<int> intValues;
    std::vector<Vector3> vectorValues;
    std::vector<std::string> stringValues;
    std::vector<Ref<Object>> objectValues;

protected:
    // The value at a position, padding the list with defaults to reach it.
    float& FloatAt(std::size_t index);
    int& IntAt(std::size_t index);
    Vector3& VectorAt(std::size_t index);
    std::string& StringAt(std::size_t index);
    float FloatAt(std::size_t index) const;
    int IntAt(std::size_t index) const;
    Vector3 VectorAt(std::size_t index) const;
};

// The run-time state of one timeline segment.
class EffectBehaviour {
public:
    explicit EffectBehaviour(BehaviourData data) : Data(data) {}

    void Reset() {
        Progress = 0;
        lastProgress = -1;
    }
    bool ShouldProcess() const { return lastProgress != Progress; }
    void Resolve(float x);

    BehaviourData Data;
    float Progress = 0;
    float lastProgress = -1;
    int LoopCount = 0;
};

}  // namespace Internal

// What an effect plays: the main easing, the durations, the timeline and the effectors.
struct EffectData {
    REFLECTED_RECORD(EffectData);

    // A copy of the curve, the time-scale flag, the behaviours and the effector records; the durations are left at
    // their defaults.
    EffectData MemberwiseClone() const;

    // With the default keys, t squared.
    Curve mainEffectCurve{{0, 0, 0, 0}, {1, 1, 2, 2}};
    bool ignoreTimeScale = true;
    float durationTime = 1;
    bool reverseDurationTimeEqual = true;
    float reverseDurationTime = 1;
    std::vector<Internal::EffectorData> effectorData;
    std::vector<BehaviourData> behaviour;
};

// One EffectData that several effects share.
class EffectDataContainer : public Object {
    REFLECTED(EffectDataContainer);

    EffectData data;
};

}  // namespace Helvanta::Effects
