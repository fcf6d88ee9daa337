/*
 * Shows grain flowing while progress is above zero. SetProgressInternal starts the fades, and
 * while the effect plays it also sizes and lifts the heap. The fades run as coroutines across
 * frames, and the shared counter _fadeRun lets only the newest one continue.
 */
#include "world/sibling/WheatGrainFlowFX.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/reflection/Describe.h"
#include "engine/render/Drawable.h"

namespace MarrokScripts::View {

DESCRIBE(WheatGrainFlowFX) {
    using F = WheatGrainFlowFX;
    type.Base<AProgressAnimation>()
        .Field("flowColor", &F::flowColor)
        .Field("planeColor", &F::planeColor)
        .Field("wheatFlow", &F::wheatFlow)
        .Field("wheatPlane", &F::wheatPlane)
        .Field("wheatPlaneLowSize", &F::wheatPlaneLowSize)
        .Field("wheatPlaneFullSize", &F::wheatPlaneFullSize)
        .Field("wheatPlaneFullHeight", &F::wheatPlaneFullHeight);
}

void WheatGrainFlowFX::Start() {
    SetFlowAlpha(0);
    if (wheatPlane) {
        if (const Ref<Drawable> plane = wheatPlane->GetComponent<Drawable>()) plane->SetColor(planeColor);
        _planePosition = wheatPlane->LocalPosition();
    }
}

void WheatGrainFlowFX::OnDisable() {
    // A fade still waiting for its next frame finds a newer run number and leaves without touching
    // the flags cleared here.
    ++_fadeRun;
    _fadingIn = _fadingOut = _playing = false;
}

float WheatGrainFlowFX::FlowAlpha() const {
    const Ref<Drawable> flow = wheatFlow ? wheatFlow->GetComponent<Drawable>() : nullptr;
    return flow ? flow->GetColor().a : 0;
}

void WheatGrainFlowFX::SetFlowAlpha(float alpha) {
    if (const Ref<Drawable> flow = wheatFlow ? wheatFlow->GetComponent<Drawable>() : nullptr)
        flow->SetColor(flowColor.WithAlpha(alpha));
}

void WheatGrainFlowFX::SetProgressInternal(float p) {
    if (p > 0 && !_playing) FadeIn();
    // _playing stays true until the fade out has finished, so the heap is still updated meanwhile.
    if (p == 0 && _playing) FadeOut();
    if (!_playing) return;
    const float c = Math::Clamp01(p);
    if (wheatPlane) {
        wheatPlane->SetLocalScale(Math::Lerp(wheatPlaneLowSize, wheatPlaneFullSize, c));
        // Height follows 0.9 of the progress: 0.5 lifts the heap to 0.45 of wheatPlaneFullHeight.
        // The other two coordinates stay as Start found them.
        wheatPlane->SetLocalPosition(
            {_planePosition.x, Math::Clamp01(0.9f * p) * wheatPlaneFullHeight, _planePosition.z});
    }
    // fmod keeps the sign, so the offset runs from 0 down towards -1 and wraps: -1.05 becomes
    // -0.05.
    _flowOffset = std::fmod(_flowOffset - Time::DeltaTime(), 1.0f);
}

void WheatGrainFlowFX::FadeIn() {
    if (_fadingIn) return;
    _playing = true;
    _fadingIn = true;
    _fadingOut = false;
    Fade(1, ++_fadeRun).Forget();
}

void WheatGrainFlowFX::FadeOut() {
    if (_fadingOut) return;
    _fadingOut = true;
    _fadingIn = false;
    Fade(0, ++_fadeRun).Forget();
}

Task<> WheatGrainFlowFX::Fade(float to, int run) {
    // Starting from the present alpha avoids a jump when one fade replaces another.
    const float from = FlowAlpha();
    for (float elapsed = 0; elapsed < FadeSeconds; elapsed += Time::DeltaTime()) {
        SetFlowAlpha(Math::LerpUnclamped(from, to, elapsed / FadeSeconds));
        co_await NextFrame();
        if (run != _fadeRun) co_return;
    }
    // The loop ends short of the target, so the exact value is set here. Frames of 0.25 seconds
    // give 0, 0.5 and then 1.
    SetFlowAlpha(to);
    if (to > 0) {
        _fadingIn = false;
    } else {
        _fadingOut = false;
        _playing = false;
    }
}

}  // namespace MarrokScripts::View
