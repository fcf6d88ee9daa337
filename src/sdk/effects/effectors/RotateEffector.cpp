/*
 * Turns an object by blending between neighbouring control quaternions that are built ahead of
 * play, and hands the result to the shared controller. AssignData builds them once typed data is
 * accepted and Reset builds them again, while playing only reads them. Angles changed in the data
 * therefore show after the next build.
 */
#include "sdk/effects/effectors/RotateEffector.h"

#include <cmath>

#include "engine/core/reflection/Describe.h"
#include "sdk/effects/TransformationsController.h"

namespace Helvanta::Effects {

namespace Internal {
DESCRIBE(RotateEffectorData) { type.Base<EffectorData>(); }
const ClassType& RotateEffectorData::InstanceType() const { return RotateEffector::StaticType(); }
}  // namespace Internal

DESCRIBE(RotateEffector) { type.Base<TransformEffector>(); }

bool RotateEffector::AssignData(std::shared_ptr<Internal::EffectorData> data) {
    const bool assigned = AssignTyped(data, Data, "RotateEffectorData");
    if (assigned) BuildControlPoints();
    return assigned;
}

void RotateEffector::BuildControlPoints() {
    const Vector3 start = Data->StartRotation();
    const Vector3 target = Data->TargetRotation();
    const Vector3 turn = glm::abs(target - start);
    // A largest axis turn from 0 to 360 degrees gives k = 4 and the points 0, 90, 180, 270 and
    // 360. Below 160 degrees k is under 2, and only start and target remain.
    const int k = static_cast<int>(std::floor(std::max({turn.x, turn.y, turn.z}) / 80));
    _controlPoints = {::Math::Euler(start)};
    for (int i = 1; i < k && k >= 2; ++i)
        _controlPoints.push_back(::Math::Euler(start + (target - start) * ::Math::Clamp01(static_cast<float>(i) / k)));
    _controlPoints.push_back(::Math::Euler(target));
}

void RotateEffector::ProcessPlayForward(float t, bool) {
    const auto n = static_cast<int>(_controlPoints.size());
    if (n < 2) return;
    const float u = t * static_cast<float>(n - 1);
    // The bound n - 2 keeps i + 1 inside the list: five points at t = 1 give u = 4, i = 3 and f =
    // 1, the last point.
    const int i = std::clamp(static_cast<int>(std::floor(u)), 0, n - 2);
    const float f = ::Math::Clamp01(u - static_cast<float>(i));
    const Quaternion offset = glm::normalize(::Math::LerpUnclamped(_controlPoints[i], _controlPoints[i + 1], f));
    Transform().UpdateRotation(TransformationId(), offset);
}

void RotateEffector::Reset() { BuildControlPoints(); }

}  // namespace Helvanta::Effects
