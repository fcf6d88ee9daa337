#pragma once

#include <functional>
#include <vector>

#include "engine/core/Curve.h"
#include "engine/scene/Component.h"
#include "engine/scene/Template.h"

class Image;
class RectTransform;

// One sparkle by the rank-up button: it rises, swells and fades.
class RankUpParticle : public Component {
    REFLECTED(RankUpParticle);

    void StartEmission(std::function<void(RankUpParticle&)> onComplete);
    void Dispose() { _life.Dispose(); }

private:
    void Update() override;
    void ShowAge(float age, float startSize);

    // In units a frame.
    float _speed = 8;
    Ref<RectTransform> _rectTransform;
    Ref<Image> _image;
    float _lifetime = 1;
    Curve _sizeCurve = Curve::Constant(1);
    // Spread evenly over its life.
    std::vector<Color> _colorGradient{Color(1, 1, 1, 1)};
    float _minStartSize = 1;
    float _maxStartSize = 1.5f;
    Subscription _life;
};

// Lets pooled sparkles rise from its rectangle at a steady rate.
class RankupParticlesEmitter : public Component {
    REFLECTED(RankupParticlesEmitter);

    // Starting anew drops the sparkles that are on screen.
    void StartEmission();
    void StopEmission();

private:
    void CreateParticle();
    void Recycle(RankUpParticle& particle);

    Ref<RectTransform> _rectTransform;
    float _ratePerSecond = 4;
    Template<RankUpParticle> _prefab;
    std::vector<Ref<RankUpParticle>> _activeParticles;
    Subscription _timer;
};
