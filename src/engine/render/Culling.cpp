#include "engine/render/Culling.h"

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Drawable.h"
#include "engine/scene/SceneObject.h"

Culling::Culling() : _frame(Engine::OnFrame(FramePhase::Visibility, [this] { Update(); })) {}

void Culling::Add(Camera& camera) {
    _cameras.insert(std::ranges::upper_bound(_cameras, camera.Depth(), {}, &Camera::Depth), &camera);
}

void Culling::Remove(Camera& camera) { std::erase(_cameras, &camera); }

void Culling::Add(Drawable& drawable) {
    _drawables.push_back(&drawable);
    _sightings.push_back({.mark = drawable.Node().Watch()});
    _layersKnown = false;
    // One without a scene has no mark, and its layer is read whenever it is drawn.
    _anyUnwatched |= _sightings.back().mark == 0;
}

void Culling::Remove(Drawable& drawable) {
    if (const std::size_t at = PlaceOf(drawable); at < _drawables.size()) {
        _drawables.erase(_drawables.begin() + static_cast<std::ptrdiff_t>(at));
        _sightings.erase(_sightings.begin() + static_cast<std::ptrdiff_t>(at));
        drawable.Node().Unwatch();
    }
    if (std::exchange(drawable._sight, Drawable::Sight::Unknown) == Drawable::Sight::Visible)
        drawable.Node().NotifyVisibility(false);
}

namespace {

// A sighting has a bit for each of the first cameras, and one for all the others, whose drawables are tested as they
// are drawn.
constexpr std::size_t MostSighted = 31;

bool SameView(const Camera& camera, const Matrix& worldToClip, int mask) {
    return mask == camera.CullingMask() && worldToClip == camera.CullingMatrix();
}

}  // namespace

void Culling::CollectSeen(const Camera& camera, std::vector<const Drawable*>& seen) const {
    // An interface's camera sees none of the world's layers: it need not read every drawable to find that out.
    if (_layersKnown && _layerChangesAt == SceneObject::LayerChanges() &&
        (static_cast<unsigned>(camera.CullingMask()) & _layers) == 0)
        return;
    const std::size_t at = std::ranges::find(_cameras, &camera) - _cameras.begin();
    const bool sighted =
        at < std::min(_lookouts.size(), MostSighted) && SameView(camera, _lookouts[at].worldToClip, _lookouts[at].mask);
    const unsigned bit = sighted ? 1u << at : 0;
    const Frustum frustum = sighted ? _lookouts[at].frustum : Frustum(camera.CullingMatrix());
    // Nothing here adds or removes drawables, so the lists stay where they are.
    const Sighting* const sightings = _sightings.data();
    Drawable* const* const drawables = _drawables.data();
    const std::span<const std::uint64_t> marks = SceneObject::Marks();
    for (std::size_t i = 0, count = _drawables.size(); i < count; ++i) {
        const Sighting& sighting = sightings[i];
        const bool current = sighting.IsCurrent(marks);
        if (!camera.SeesLayer(current ? sighting.layer : drawables[i]->Node().Layer())) continue;
        const bool sees =
            sighted && current ? (sighting.seenBy & bit) != 0 : frustum.Touches(drawables[i]->WorldBounds());
        if (sees) seen.push_back(drawables[i]);
    }
}

void Culling::Resight(const Drawable& drawable) {
    if (const std::size_t at = PlaceOf(drawable); at < _sightings.size()) _sightings[at].placement = 0;
    _layersKnown = false;
}

void Culling::Update() {
    const bool viewChanged = RefreshLookouts();
    const auto hidden = _lookouts.empty() ? Drawable::Sight::Unknown : Drawable::Sight::Culled;
    Sighting* const sightings = _sightings.data();
    Drawable* const* const drawables = _drawables.data();
    const std::span<const std::uint64_t> marks = SceneObject::Marks();
    for (std::size_t i = 0, count = _drawables.size(); i < count; ++i) {
        Sighting& sighting = sightings[i];
        if (!viewChanged && sighting.IsCurrent(marks)) continue;
        Drawable* drawable = drawables[i];
        const SceneObject& node = drawable->Node();
        sighting.placement = node.PlacementVersion();
        sighting.layer = node.Layer();
        _layers |= 1u << sighting.layer;
        sighting.seenBy = SeenBy(*drawable, sighting.layer);
        const bool visible = sighting.seenBy != 0;
        if (visible != drawable->IsVisible()) {
            _changed.emplace_back(drawable, i);
        } else if (!visible) {
            drawable->_sight = hidden;
        }
    }
    // All that moved has been looked at again. Objects watched by two drawables are cleared only here, after both.
    SceneObject::ClearMarks();
    // Every drawable's layer has been counted now, until one is added, sighted anew or changes layer. Those told below
    // may do any of that, which ends it as well.
    _layerChangesAt = SceneObject::LayerChanges();
    _layersKnown = !_anyUnwatched;

    // Only now, as whoever is told may enable, disable or destroy anything; that leaves it to be sighted anew.
    for (auto& [drawable, at] : _changed) {
        if (!drawable || !drawable->IsActiveAndEnabled()) continue;
        if (at >= _drawables.size() || _drawables[at] != drawable.Get()) at = PlaceOf(*drawable);
        if (at >= _sightings.size() || _sightings[at].placement == 0) continue;
        drawable->_sight = drawable->IsVisible() ? hidden : Drawable::Sight::Visible;
        drawable->Node().NotifyVisibility(drawable->IsVisible());
    }
    _changed.clear();
}

bool Culling::RefreshLookouts() {
    const auto unchanged = [](const Camera* camera, const Lookout& lookout) {
        return SameView(*camera, lookout.worldToClip, lookout.mask);
    };
    if (std::ranges::equal(_cameras, _lookouts, unchanged)) return false;

    _lookouts.clear();
    for (const Camera* camera : _cameras) {
        const Matrix worldToClip = camera->CullingMatrix();
        _lookouts.push_back({worldToClip, camera->CullingMask(), Frustum(worldToClip)});
    }
    return true;
}

unsigned Culling::SeenBy(const Drawable& drawable, int layer) const {
    unsigned seenBy = 0;
    for (std::size_t i = 0; i < _cameras.size(); ++i) {
        if (_cameras[i]->SeesLayer(layer) && _lookouts[i].frustum.Touches(drawable.WorldBounds()))
            seenBy |= 1u << std::min(i, MostSighted);
    }
    return seenBy;
}

std::size_t Culling::PlaceOf(const Drawable& drawable) const {
    return static_cast<std::size_t>(std::ranges::find(_drawables, &drawable) - _drawables.begin());
}

bool Culling::Sighting::IsCurrent(std::span<const std::uint64_t> marks) const {
    return placement != 0 && !SceneObject::Marked(marks, mark);
}
