/*
 * Fades an object by turning the eased value into an alpha between the record's start and end and
 * passing it to the RenderInfo found for that object. AssignData has to come first, since play and
 * reset read the typed record unchecked.
 */
#include "sdk/effects/effectors/AlphaEffector.h"

#include "engine/core/reflection/Describe.h"
#include "sdk/core/log/Log.h"

namespace Helvanta::Effects {

namespace Internal {
DESCRIBE(AlphaEffectorData) { type.Base<EffectorData>(); }
const ClassType& AlphaEffectorData::InstanceType() const { return AlphaEffector::StaticType(); }
}  // namespace Internal

DESCRIBE(RendererEffector) { type.Base<Effector>(); }
DESCRIBE(AlphaEffector) { type.Base<RendererEffector>(); }

Internal::RenderInfo* RendererEffector::Renderer() {
    // A failed search is not remembered, so each call without a renderer searches and logs again.
    if (!_renderer) {
        _renderer = Internal::RenderInfo::For(Node());
        if (!_renderer) Log::Error("Can't find matching renderer in this effect's object!");
    }
    return _renderer.get();
}

bool AlphaEffector::AssignData(std::shared_ptr<Internal::EffectorData> data) {
    return AssignTyped(data, Data, "AlphaEffectorData");
}

void AlphaEffector::ProcessPlayForward(float t, bool) {
    const float start = Data->StartAlpha();
    const float end = Data->EndAlpha();
    // From 0.2 to 1, a value of 0.5 gives 0.6. A value of 1.3 is clamped and gives 1, so an
    // overshooting curve stays between the two alphas.
    if (Internal::RenderInfo* renderer = Renderer()) renderer->SetAlpha(start + ::Math::Clamp01(t) * (end - start));
}

void AlphaEffector::Reset() {
    if (Internal::RenderInfo* renderer = Renderer()) renderer->SetAlpha(Data->StartAlpha());
}

}  // namespace Helvanta::Effects
