/*
 * Turns the particles of the system on its object into tinted quads at each Paint. OnEnable looks
 * the system up, and without one nothing is painted.
 */
#include "engine/ui/ParticleImage.h"

#include "engine/core/reflection/Describe.h"
#include "engine/render/Painter.h"
#include "engine/render/ParticleSystem.h"

namespace {

// Width over height, for particles without a sprite.
constexpr float SlipAspect = 1.7f;

Quad QuadOf(const ParticleSystem::Flake& flake, float aspect, Color tint) {
    // Seen from the top of a particle, so that one that does not tumble only turns in the plane.
    const Quaternion rotation = Math::AngleAxis(flake.angle, flake.axis);
    const auto corner = [&](float u, float v) {
        // The flat quad lies in x and z, is turned in space, and then loses its y, so a tumbling
        // particle looks foreshortened. The size is its width: 34 at an aspect of 1.7 is 20 high.
        const Vector3 offset = rotation * Vector3(u - 0.5f, 0, (v - 0.5f) / aspect) * flake.size;
        return QuadCorner{Vector2(flake.position) + Vector2(offset.x, offset.z), {u, v}, flake.color * tint};
    };
    return {corner(0, 0), corner(0, 1), corner(1, 1), corner(1, 0)};
}

}  // namespace

DESCRIBE(ParticleImage) {
    type.Base<Graphic>().Field("sprite", &ParticleImage::_sprite).Field("additive", &ParticleImage::_additive);
}

void ParticleImage::Paint(Painter& painter) {
    if (!_system) return;
    const bool wasAdditive = painter.Additive();
    painter.SetAdditive(_additive);
    const float aspect = _sprite ? _sprite.Aspect() : SlipAspect;
    for (int i = 0; i < _system->ParticleCount(); ++i) {
        const Quad quad = QuadOf(_system->ParticleAt(i), aspect, GetColor() * _system->GetColor());
        _sprite ? painter.DrawQuad(_sprite, quad) : painter.DrawQuad(quad);
    }
    // Puts the blending back, so that this choice does not leak into what is painted next.
    painter.SetAdditive(wasAdditive);
}

void ParticleImage::CollectFaults(std::vector<std::string>& faults) {
    if (_sprite.IsMissing()) faults.push_back("missing sprite " + _sprite.Name());
}

void ParticleImage::OnEnable() {
    Graphic::OnEnable();
    _system = GetComponent<ParticleSystem>();
}
