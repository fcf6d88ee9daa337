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

void Culling::Update() {
    const bool viewChanged = RefreshLookouts();
    const auto hidden = _lookouts.empty() ? Drawable::Sight::Unknown : Drawable::Sight::Culled;
    for (Drawable* drawable : _drawables) {
        const SceneObject& node = drawable->Node();
        const unsigned version = node.PlacementVersion();
        if (!viewChanged && drawable->_sightedAt == version && drawable->_sightedLayer == node.Layer()) continue;
        drawable->_sightedAt = version;
        drawable->_sightedLayer = node.Layer();
        const bool visible = Sees(*drawable);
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
        return lookout.mask == camera->CullingMask() && lookout.worldToClip == camera->CullingMatrix();
    };
    if (std::ranges::equal(_cameras, _lookouts, unchanged)) return false;

    _lookouts.clear();
    for (const Camera* camera : _cameras) {
        const Matrix worldToClip = camera->CullingMatrix();
        _lookouts.push_back({worldToClip, camera->CullingMask(), Frustum(worldToClip)});
    }
    return true;
}

bool Culling::Sees(const Drawable& drawable) const {
    for (std::size_t i = 0; i < _cameras.size(); ++i) {
        if (_cameras[i]->SeesLayer(drawable.Node().Layer()) && _lookouts[i].frustum.Touches(drawable.WorldBounds()))
            return true;
    }
    return false;
}
