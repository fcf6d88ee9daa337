#pragma once

#include "engine/core/async/Task.h"
#include "world/sibling/ProgressAnimation.h"

namespace MarrokScripts::View {

// Grain pouring into the harvester's tank while it harvests: the flow fades in and out, and the heap grows with the
// progress.
class WheatGrainFlowFX : public AProgressAnimation {
    REFLECTED(WheatGrainFlowFX);

    static constexpr float FadeSeconds = 0.5f;

    void SetProgressInternal(float p) override;
    bool IsPlaying() const { return _playing; }
    float FlowAlpha() const;
    // How far the flow's texture has scrolled; the flow's material follows it where it can.
    float FlowOffset() const { return _flowOffset; }

    Color flowColor;
    Color planeColor;
    Ref<SceneObject> wheatFlow;
    Ref<SceneObject> wheatPlane;
    Vector3 wheatPlaneLowSize{1};
    Vector3 wheatPlaneFullSize{1};
    float wheatPlaneFullHeight = 1;

protected:
    void Start() override;
    void OnDisable() override;

private:
    void FadeIn();
    void FadeOut();
    Task<> Fade(float to, int run);
    void SetFlowAlpha(float alpha);

    Vector3 _planePosition{0};
    bool _playing = false;
    bool _fadingIn = false;
    bool _fadingOut = false;
    int _fadeRun = 0;
    float _flowOffset = 0;
};

}  // namespace MarrokScripts::View
