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
    // Has the next Visibility phase look at it afresh, as if it had moved.
    void Resight(const Drawable& drawable);

private:
    struct Lookout {
        Matrix worldToClip;
        int mask;
        Frustum frustum;
    };
    // What the last Visibility phase found for a drawable. Kept beside the list, so that a frame in which little moves
    // reads these and the marks of the objects that moved, and neither every drawable nor every object.
    struct Sighting {
        // The placement it was culled for; 0 for none yet.
        unsigned placement = 0;
        int layer = 0;
        // Which of the cameras saw it then, a bit each.
        unsigned seenBy = 0;
        // The object's mark, set when it has moved or changed layer since.
        unsigned mark = 0;

        bool IsCurrent(std::span<const std::uint64_t> marks) const;
    };

    void Update();
    // True if any changed.
    bool RefreshLookouts();
    // A bit for each camera that sees it, by its place in the list.
    unsigned SeenBy(const Drawable& drawable, int layer) const;
    // Where it is in the lists; past their end if it is in none.
    std::size_t PlaceOf(const Drawable& drawable) const;

    std::vector<Camera*> _cameras;
    std::vector<Light*> _lights;
    std::vector<Drawable*> _drawables;
    // One for each drawable, in the same order.
    std::vector<Sighting> _sightings;
    std::vector<Lookout> _lookouts;
    // Those whose sight changed, with where they were in the lists.
    std::vector<std::pair<Ref<Drawable>, std::size_t>> _changed;
    // A bit for each layer that any drawable was on when it was last sighted: more than the drawables are on now,
    // never less, while `_layersKnown`: since the last Visibility phase no drawable has been added or sighted anew,
    // and the count of layer changes still stands at `_layerChangesAt`.
    unsigned _layers = 0;
    bool _layersKnown = false;
    bool _anyUnwatched = false;
    std::uint64_t _layerChangesAt = 0;
    Subscription _frame;
};
