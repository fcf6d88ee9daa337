/*
 * Simulates and draws particles whose position, size and fade are worked out from their age, so a
 * frame only has to add to the ages. Begin starts a round and calls Emit, which makes the
 * particles and subscribes Advance to the animation phase; Advance ages, removes and emits until
 * nothing is left, then drops the subscription. Draw and outside callers get a particle's present
 * look from ParticleAt, which must use the same Travel formula as MeasureWorldBounds. Random
 * numbers all come from _chance, which OnEnable seeds before the first particle is made.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/core/reflection/Describe.h"
#include "engine/render/RenderQuality.h"
#include "engine/render/mesh/Mesh.h"

DESCRIBE_ENUM(ParticleSystem::Facing, Camera, Up, Tumble);

namespace {

// Blends between neighbouring factors: {0, 1, 0} at a share of 0.75 gives place 1.5, so halfway
// from 1 to 0, which is 0.5. Capping the index at the last pair keeps a share of 1 inside the
// list. An empty list changes nothing and a single factor holds for the whole life.
float FactorAt(const std::vector<float>& factors, float share) {
    if (factors.size() < 2) return factors.empty() ? 1 : factors[0];
    const float place = share * (factors.size() - 1);
    const std::size_t index = std::min(static_cast<std::size_t>(place), factors.size() - 2);
    return Math::Lerp(factors[index], factors[index + 1], place - index);
}

// How far a speed of 1 carries in that time, and how far a gravity of 1 does.
Vector2 Travel(float seconds, float drag) {
    // With next to no drag the formulas below would divide by almost zero. Otherwise speed decays
    // exponentially: after 1 second at a drag of 1, a speed of 1 has carried 0.63 and a gravity of
    // 1 has carried 0.37, instead of 1 and 0.5.
    if (drag < 0.01f) return {seconds, seconds * seconds / 2};
    const float coasted = (1 - std::exp(-drag * seconds)) / drag;
    return {coasted, (seconds - coasted) / drag};
}

struct SeedCounter {
    unsigned last = 0;
};

}  // namespace

DESCRIBE(ParticleSystem) {
    type.Base<Drawable>()
        .Field("playOnAwake", &ParticleSystem::_playOnAwake)
        .Field("loop", &ParticleSystem::_loop)
        .Field("duration", &ParticleSystem::_duration)
        .Field("burst", &ParticleSystem::_burst)
        .Field("rate", &ParticleSystem::_rate)
        .Field("playbackSpeed", &ParticleSystem::_playbackSpeed)
        .Field("maxParticles", &ParticleSystem::_maxParticles)
        .Field("area", &ParticleSystem::_area)
        .Field("radius", &ParticleSystem::_radius)
        .Field("spread", &ParticleSystem::_spread)
        .Field("speed", &ParticleSystem::_speed)
        .Field("lifetime", &ParticleSystem::_lifetime)
        .Field("size", &ParticleSystem::_size)
        .Field("spin", &ParticleSystem::_spin)
        .Field("colors", &ParticleSystem::_colors)
        .Field("gravity", &ParticleSystem::_gravity)
        .Field("drag", &ParticleSystem::_drag)
        .Field("grow", &ParticleSystem::_grow)
        .Field("fade", &ParticleSystem::_fade)
        .Field("facing", &ParticleSystem::_facing)
        .Field("worldSpace", &ParticleSystem::_worldSpace);
}

void ParticleSystem::Play() {
    for (const Ref<ParticleSystem>& system : GetComponentsInChildren<ParticleSystem>()) system->Begin();
}

void ParticleSystem::Stop() {
    // Only emission ends; particles in flight live on, and their frames go on until the last has
    // died.
    for (const Ref<ParticleSystem>& system : GetComponentsInChildren<ParticleSystem>()) system->_emitting = false;
}

void ParticleSystem::Clear() {
    for (const Ref<ParticleSystem>& system : GetComponentsInChildren<ParticleSystem>()) system->_particles.clear();
}

void ParticleSystem::Emit(int count) {
    if (!IsActiveAndEnabled()) return;
    for (int i = 0; i < count && ParticleCount() < _maxParticles; ++i) _particles.push_back(MakeParticle());
    // Subscribes even for a count of 0, which Begin relies on when there is a rate but no burst.
    // The check keeps a second subscription from making time run twice as fast.
    if (!_frame)
        _frame = Engine::OnFrame(FramePhase::Animation, [this] { Advance(Time::DeltaTime() * _playbackSpeed); });
}

ParticleSystem::Flake ParticleSystem::ParticleAt(int index) const {
    const Particle& particle = _particles.at(index);
    // Stays below 1, because Advance removes a particle once its age reaches its lifetime.
    const float share = particle.age / particle.lifetime;
    const Vector2 travel = Travel(particle.age, _drag);
    return {.position = particle.origin + particle.velocity * travel.x - Math::Up * (_gravity * travel.y),
            .axis = particle.axis,
            .angle = particle.angle + particle.spin * particle.age,
            .size = particle.size * FactorAt(_grow, share),
            .color = particle.color.WithAlpha(particle.color.a * FactorAt(_fade, share))};
}

void ParticleSystem::Draw(MeshDrawer& drawer) const {
    if (_particles.empty() || !GetMesh()) return;
    const Matrix space = _worldSpace ? Matrix(1) : Node().WorldMatrix();
    // The length of the x axis stands for the scale in all directions. The object's rotation moves
    // the positions but does not turn the particles themselves.
    const float scale = glm::length(space[0]);
    const Quaternion facing =
        _facing == Facing::Camera ? drawer.GetView().rotation * Math::AngleAxis(-90, Math::Right) : Quaternion();
    _instances.clear();
    for (int i = 0; i < ParticleCount(); ++i) {
        const Flake flake = ParticleAt(i);
        // The particle's own turn comes first, in the mesh's space, and the facing is laid over
        // it; the other way round, a spin would tip the mesh away from the camera.
        const Quaternion rotation = facing * Math::AngleAxis(flake.angle, flake.axis);
        _instances.push_back(
            {Math::Compose(space * Vector4(flake.position, 1), rotation, Vector3(flake.size * scale)), flake.color});
    }
    drawer.AddInstances(*GetMesh(), GetMaterial(), _instances);
}

void ParticleSystem::OnEnable() {
    Drawable::OnEnable();
    // Consecutive seeds would give this simple generator nearly equal first numbers, and systems
    // enabled one after another would look alike. The multiplication, which may wrap, spreads
    // them.
    _chance.seed(++Engine::Get<SeedCounter>().last * 2654435761u);
    if (_playOnAwake) Begin();
}

void ParticleSystem::OnDisable() {
    _frame.Dispose();
    _particles.clear();
    _emitting = false;
    Drawable::OnDisable();
}

Bounds ParticleSystem::MeasureWorldBounds() const {
    // Takes the longest life, with the highest speed and size below. For a speed of 2, a life of
    // 3, a gravity of 1 and no drag, particles reach 6 to every side, and the box is then
    // stretched to include itself moved down by 4.5.
    const Vector2 travel = Travel(_lifetime.y, _drag);
    const float flake = GetMesh() ? _size.y * glm::length(GetMesh()->GetBounds().Size()) : 0;
    Bounds bounds{{}, _area / 2.0f + (_radius + _speed.y * travel.x + flake)};
    bounds.Encapsulate(Bounds{-Math::Up * (_gravity * travel.y), bounds.extents});
    return bounds.Transformed(Node().WorldMatrix());
}

void ParticleSystem::Begin() {
    if (!IsActiveAndEnabled()) return;
    if (_loop) _particles.reserve(_maxParticles);
    // A loop counts as emitting even without a rate, so that Advance keeps its clock and repeats
    // the burst.
    _emitting = _loop || _rate > 0;
    _elapsed = 0;
    // Rounded up, so that a low quality level does not swallow a small burst: 5 at a factor of 0.5
    // gives 3.
    Emit(Math::CeilToInt(_burst * RenderQuality::Current().particles));
}

void ParticleSystem::Advance(float seconds) {
    // Ageing and removal come before emission, so that the dead make room under _maxParticles and
    // new particles are first drawn at age 0.
    for (Particle& particle : _particles) particle.age += seconds;
    std::erase_if(_particles, [](const Particle& particle) { return particle.age >= particle.lifetime; });

    if (_emitting) {
        // Keeps the fraction of a particle from frame to frame: 20 a second at 60 frames a second
        // owes a third each frame, so about every third frame emits one. Without a loop, a long
        // last frame counts only up to the duration.
        _owed +=
            _rate * RenderQuality::Current().particles * (_loop ? seconds : std::min(seconds, _duration - _elapsed));
        const int due = Math::FloorToInt(_owed);
        // Paid off even when culled, so that a system coming back into view does not throw out all
        // it missed at once.
        _owed -= due;
        if (!IsCulled()) Emit(due);
        _elapsed += seconds;
        if (_elapsed >= _duration) _emitting = false;
        // Reached only while emitting, so a loop that Stop has ended does not start again.
        if (!_emitting && _loop) Begin();
    }
    if (!IsPlaying()) _frame.Dispose();
}

ParticleSystem::Particle ParticleSystem::MakeParticle() {
    const Vector3 direction = DirectionWithin(_spread);
    const Vector3 scatter{Between({-0.5f, 0.5f}), Between({-0.5f, 0.5f}), Between({-0.5f, 0.5f})};
    // The start lies on a circle in the direction of flight, so particles leave the ring outwards.
    // The lifetime's lower limit keeps ParticleAt from dividing by zero, and the age, not named
    // here, starts at 0.
    Particle particle{.origin = _area * scatter + Math::Normalized({direction.x, 0, direction.z}) * _radius,
                      .velocity = direction * Between(_speed),
                      .axis = _facing == Facing::Tumble ? DirectionWithin({0, 180}) : Math::Up,
                      .lifetime = std::max(Between(_lifetime), 0.001f),
                      .size = Between(_size),
                      .angle = _spin == Vector2() ? 0 : Between({0, 360}),
                      .spin = Between(_spin),
                      .color = _colors.empty() ? Color{} : _colors[_chance() % _colors.size()]};
    // Fixed in the world at birth, so that the particle does not follow the object afterwards. The
    // 0 as fourth component lets the velocity take the object's rotation and scale but not its
    // position.
    if (_worldSpace) {
        particle.origin = Node().TransformPoint(particle.origin);
        particle.velocity = Node().WorldMatrix() * Vector4(particle.velocity, 0);
    }
    return particle;
}

float ParticleSystem::Between(Vector2 range) {
    return Math::Lerp(range.x, range.y, static_cast<float>(_chance()) / static_cast<float>(_chance.max()));
}

Vector3 ParticleSystem::DirectionWithin(Vector2 degreesFromUp) {
    // Drawing the cosine evenly, rather than the angle, spreads directions evenly over the sphere:
    // for 0 to 90 degrees, half of them lie within 60 degrees of up. Drawing the angle would crowd
    // them around the axis.
    const float up = Between(glm::cos(glm::radians(degreesFromUp)));
    const float out = std::sqrt(std::max(1 - up * up, 0.0f));
    const float bearing = Between({0, 2 * Math::Pi});
    return {out * std::sin(bearing), up, out * std::cos(bearing)};
}
