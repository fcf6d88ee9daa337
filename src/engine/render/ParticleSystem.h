#pragma once

#include <random>
#include <vector>

#include "engine/render/Drawable.h"
#include "engine/render/mesh/MeshDrawer.h"

// Throws copies of its mesh along its object's up axis, all in one draw call; see docs/rendering.md.
// A particle's flight is a formula of its age, so only those that are drawn cost anything.
class ParticleSystem : public Drawable {
    REFLECTED(ParticleSystem);

    // Camera: the mesh's top faces the camera. Up: it stays level. Tumble: it turns about an axis of its own.
    enum class Facing { Camera, Up, Tumble };

    // A particle as it is now.
    struct Flake {
        Vector3 position;
        Vector3 axis;
        float angle;
        float size;
        Color color;
    };

    // Starts emitting anew; particles in flight stay. These three include the particle systems below it.
    void Play();
    // Stops emitting.
    void Stop();
    void Clear();
    void Emit(int count);
    // Particles a second while it emits, and how fast its time runs.
    void SetRate(float perSecond) { _rate = perSecond; }
    void SetPlaybackSpeed(float speed) { _playbackSpeed = speed; }
    // Emitting, or with particles in flight.
    bool IsPlaying() const { return _emitting || !_particles.empty(); }

    int ParticleCount() const { return static_cast<int>(_particles.size()); }
    // In the object's space, or for `worldSpace` in the world's; without the material's colour.
    Flake ParticleAt(int index) const;

    void Draw(MeshDrawer& drawer) const override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    Bounds MeasureWorldBounds() const override;

private:
    struct Particle {
        Vector3 origin, velocity, axis;
        float age, lifetime, size, angle, spin;
        Color color;
    };

    void Begin();
    void Advance(float seconds);
    Particle MakeParticle();
    float Between(Vector2 range);
    Vector3 DirectionWithin(Vector2 degreesFromUp);

    bool _playOnAwake = true;
    bool _loop = false;
    float _duration = 1;
    int _burst = 0;
    float _rate = 0;
    float _playbackSpeed = 1;
    int _maxParticles = 200;

    // Pairs are ranges to draw from.
    Vector3 _area;
    float _radius = 0;
    Vector2 _spread{0, 30};
    Vector2 _speed{1};
    Vector2 _lifetime{1};
    Vector2 _size{1};
    Vector2 _spin;
    std::vector<Color> _colors;
    float _gravity = 0;
    float _drag = 0;
    // Factors spread evenly over a particle's life.
    std::vector<float> _grow;
    std::vector<float> _fade;
    Facing _facing = Facing::Camera;
    bool _worldSpace = false;

    std::vector<Particle> _particles;
    mutable std::vector<MeshInstance> _instances;
    // Its own, so that neither effects nor the quality level disturb the game's chance.
    std::minstd_rand _chance;
    bool _emitting = false;
    float _elapsed = 0;
    float _owed = 0;
    Subscription _frame;
};
