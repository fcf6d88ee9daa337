#pragma once

#include <span>
#include <vector>

#include "engine/core/Object.h"
#include "engine/render/Frustum.h"

class Camera;
class Drawable;
class Light;

// The enabled cameras, lights and drawables. Every frame it works out which drawables a camera sees, looking again
// only at what has moved unless a camera has.
class Culling {
public:
    Culling();

    void Add(Camera& camera);
    void Remove(Camera& camera);
    void Add(Light& light) { _lights.push_back(&light); }
    void Remove(Light& light) { std::erase(_lights, &light); }
    void Add(Drawable& drawable);
    void Remove(Drawable& drawable);

    // By depth.
    const std::vector<Camera*>& Cameras() const { return _cameras; }
    std::span<Light* const> Lights() const { return _lights; }
    std::span<Drawable* const> Drawables() const { return _drawables; }
    // Adds those that the camera sees now, in the order they were enabled. What neither moved nor changed layer since
    // the last Visibility phase is taken from there, where the camera was one of those culled for.
    void CollectSeen(const Camera& camera, std::vector<const Drawable*>& seen) const;

private:
    struct Lookout {
        Matrix worldToClip;
        int mask;
        Frustum frustum;
    };

    void Update();
    // True if any changed.
    bool RefreshLookouts();
    // A bit for each camera that sees it, by its place in the list.
    unsigned Sighting(const Drawable& drawable) const;
    bool IsSightedNow(const Drawable& drawable) const;

    std::vector<Camera*> _cameras;
    std::vector<Light*> _lights;
    std::vector<Drawable*> _drawables;
    std::vector<Lookout> _lookouts;
    std::vector<Ref<Drawable>> _changed;
    Subscription _frame;
};
