/*
 * Takes sparkles from a pool at a fixed rate and gives each back when its life is over. The
 * emitter's timer puts a particle at a random place in the rectangle and starts it; from then on
 * the particle moves itself in Update, while a tween drives its size and colour. When the tween
 * completes, it calls back into the emitter's Recycle, which StopEmission also uses for the
 * particles that are still alive.
 */
#include "ui/hud/top/RankupParticlesEmitter.h"

#include "engine/core/Random.h"
#include "engine/core/reflection/Describe.h"
#include "engine/core/rx/Observable.h"
#include "engine/core/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/pools/ExtensionMethodsPoolManager.h"
#include "ui/window/UIWindowContainer.h"

DESCRIBE(RankUpParticle) {
    type.Base<Component>()
        .Field("speed", &RankUpParticle::_speed)
        .Field("rectTransform", &RankUpParticle::_rectTransform)
        .Field("image", &RankUpParticle::_image)
        .Field("lifetime", &RankUpParticle::_lifetime)
        .Field("sizeCurve", &RankUpParticle::_sizeCurve)
        .Field("colorGradient", &RankUpParticle::_colorGradient)
        .Field("minStartSize", &RankUpParticle::_minStartSize)
        .Field("maxStartSize", &RankUpParticle::_maxStartSize);
}

DESCRIBE(RankupParticlesEmitter) {
    type.Base<Component>()
        .Field("rectTransform", &RankupParticlesEmitter::_rectTransform)
        .Field("ratePerSecond", &RankupParticlesEmitter::_ratePerSecond);
}

void RankUpParticle::StartEmission(std::function<void(RankUpParticle&)> onComplete) {
    const float startSize = Random::Range(_minStartSize, _maxStartSize);
    // Applied before the tween's first step, so that a pooled particle does not appear with the
    // size and colour its last life ended with.
    ShowAge(0, startSize);
    _life = Tweens::Progress(*this, _lifetime, [this, startSize](float age) { ShowAge(age, startSize); })
                .SetEase(Ease::Linear)
                .OnComplete([this, onComplete = std::move(onComplete)] { onComplete(*this); })
                .AsSubscription();
}

void RankUpParticle::Update() {
    _rectTransform->SetAnchoredPosition(_rectTransform->AnchoredPosition() + Vector2(0, _speed));
}

void RankUpParticle::ShowAge(float age, float startSize) {
    Node().SetLocalScale(Vector3(startSize * _sizeCurve.Evaluate(age)));
    // With 3 colours last is 2, so age 0.75 gives place 1.5, half way between colours 1 and 2. At
    // age 1 the first index is already the last one, and std::min keeps the second in range. The
    // list needs at least one colour, or at() throws.
    const std::size_t last = _colorGradient.size() - 1;
    const float place = age * static_cast<float>(last);
    const auto before = static_cast<std::size_t>(place);
    _image->SetColor(Tweens::Blend(_colorGradient.at(before), _colorGradient.at(std::min(before + 1, last)),
                                   place - static_cast<float>(before)));
}

void RankupParticlesEmitter::StartEmission() {
    // Has to come before _prefab is replaced, because Recycle hands the old particles back under
    // the prefab they were taken with.
    StopEmission();
    _prefab = UIWindowContainer::Current().GetPrefab<RankUpParticle>();
    _timer = Observables::Interval(1 / _ratePerSecond).Subscribe([this] { CreateParticle(); });
}

void RankupParticlesEmitter::StopEmission() {
    _timer.Dispose();
    // The list is emptied before the loop, since Recycle erases from _activeParticles and would
    // otherwise change it while it is walked.
    for (const Ref<RankUpParticle>& particle : std::exchange(_activeParticles, {}))
        if (particle) Recycle(*particle);
}

void RankupParticlesEmitter::CreateParticle() {
    const Ref<RankUpParticle> particle = ExtensionMethodsPoolManager::GetPoolObject(_prefab, &Node());
    // Half the size, so a width of 200 gives offsets from -100 to 100.
    const Vector2 reach = _rectTransform->Size() / 2.0f;
    RectTransform::Of(particle->Node())
        .SetAnchoredPosition({Random::Range(-reach.x, reach.x), Random::Range(-reach.y, reach.y)});
    particle->StartEmission([this](RankUpParticle& spent) { Recycle(spent); });
    _activeParticles.push_back(particle);
}

void RankupParticlesEmitter::Recycle(RankUpParticle& particle) {
    // Finds nothing when StopEmission calls, as the list is empty by then.
    std::erase(_activeParticles, &particle);
    ExtensionMethodsPoolManager::Recycle(&particle, _prefab);
    // Ends the tween, so that a particle recycled early does not complete later and get recycled a
    // second time.
    particle.Dispose();
}
