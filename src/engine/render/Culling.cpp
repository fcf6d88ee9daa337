#include "engine/render/Culling.h"

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Drawable.h"

Culling::Culling() : _frame(Engine::OnFrame(FramePhase::Visibility, [this] { Update(); })) {}

void Culling::Add(Camera& camera) {
    _cameras.insert(std::ranges::upper_bound(_cameras, camera.Depth(), {}, &Camera::Depth), &camera);
}

void Culling::Remove(Camera& camera) { std::erase(_cameras, &camera); }

void Culling::Add(Drawable& drawable) {
    drawable._sightedAt = 0;
    _drawables.push_back(&drawable);
}

void Culling::Remove(Drawable& drawable) {
    std::erase(_drawables, &drawable);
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
    const std::size_t at = std::ranges::find(_cameras, &camera) - _cameras.begin();
    const bool sighted =
        at < std::min(_lookouts.size(), MostSighted) && SameView(camera, _lookouts[at].worldToClip, _lookouts[at].mask);
    const unsigned bit = sighted ? 1u << at : 0;
    const Frustum frustum = sighted ? _lookouts[at].frustum : Frustum(camera.CullingMatrix());
    for (const Drawable* drawable : _drawables) {
        if (!camera.SeesLayer(drawable->Node().Layer())) continue;
        const bool sees = sighted && IsSightedNow(*drawable) ? (drawable->_seenBy & bit) != 0
                                                             : frustum.Touches(drawable->WorldBounds());
        if (sees) seen.push_back(drawable);
    }
}

void Culling::Update() {
    const bool viewChanged = RefreshLookouts();
    const auto hidden = _lookouts.empty() ? Drawable::Sight::Unknown : Drawable::Sight::Culled;
    for (Drawable* drawable : _drawables) {
        if (!viewChanged && IsSightedNow(*drawable)) continue;
        const SceneObject& node = drawable->Node();
        drawable->_sightedAt = node.PlacementVersion();
        drawable->_sightedLayer = node.Layer();
        drawable->_seenBy = Sighting(*drawable);
        const bool visible = drawable->_seenBy != 0;
        if (visible != drawable->IsVisible()) {
            _changed.emplace_back(drawable);
        } else if (!visible) {
            drawable->_sight = hidden;
        }
    }

    // Only now, as whoever is told may enable, disable or destroy anything; that leaves it to be sighted anew.
    for (const Ref<Drawable>& drawable : _changed) {
        if (!drawable || !drawable->IsActiveAndEnabled() || drawable->_sightedAt == 0) continue;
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

unsigned Culling::Sighting(const Drawable& drawable) const {
    unsigned seenBy = 0;
    for (std::size_t i = 0; i < _cameras.size(); ++i) {
        if (_cameras[i]->SeesLayer(drawable.Node().Layer()) && _lookouts[i].frustum.Touches(drawable.WorldBounds()))
            seenBy |= 1u << std::min(i, MostSighted);
    }
    return seenBy;
}

bool Culling::IsSightedNow(const Drawable& drawable) const {
    const SceneObject& node = drawable.Node();
    return drawable._sightedAt == node.PlacementVersion() && drawable._sightedLayer == node.Layer();
}
