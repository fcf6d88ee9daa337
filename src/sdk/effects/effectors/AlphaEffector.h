#pragma once

#include <memory>

#include "sdk/effects/Effector.h"
#include "sdk/effects/effectors/RenderInfo.h"

namespace Helvanta::Effects {

namespace Internal {

struct AlphaEffectorData : EffectorData {
    REFLECTED(AlphaEffectorData);
    const ClassType& InstanceType() const override;

    float StartAlpha() const { return FloatAt(0); }
    float EndAlpha() const { return FloatAt(1); }
};

}  // namespace Internal

// An effector that works on what its object draws.
class RendererEffector : public Effector {
    REFLECTED(RendererEffector);

    // Looked for on first use and again while there is none.
    Internal::RenderInfo* Renderer();

private:
    std::unique_ptr<Internal::RenderInfo> _renderer;
};

// Fades its object's canvas group, graphic or renderer.
class AlphaEffector : public RendererEffector {
    REFLECTED(AlphaEffector);

    bool AssignData(std::shared_ptr<Internal::EffectorData> data) override;
    void ProcessPlayForward(float t, bool transition) override;
    void ProcessPlayReversed(float t, bool transition) override { ProcessPlayForward(1 - t, transition); }
    void Reset() override;

    std::shared_ptr<Internal::AlphaEffectorData> Data;
};

}  // namespace Helvanta::Effects
