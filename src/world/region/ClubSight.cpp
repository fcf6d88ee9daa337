#include "world/region/ClubSight.h"

#include "engine/core/Time.h"
#include "engine/core/reflection/Describe.h"

DESCRIBE(ClubSight) { type.Base<Drawable>().Field("extent", &ClubSight::_extent); }

ClubSight* ClubSight::Of(const SceneObject& object) {
    for (const SceneObject* at = &object; at; at = at->RawParent()) {
        if (const Ref<ClubSight> sight = at->GetComponent<ClubSight>()) return sight.Get();
    }
    return nullptr;
}

Subscription ClubSight::WhileInSight(ClubSight* sight, std::function<Subscription()> follow) {
    if (!sight) return follow();
    struct Following {
        std::function<Subscription()> follow;
        Subscription now;
        Subscription sightChanged;
    };
    auto following = std::make_shared<Following>(std::move(follow));
    if (sight->_shows) following->now = following->follow();
    following->sightChanged = sight->_showsChanged.Subscribe(
        [raw = following.get()](bool shows) { raw->now = shows ? raw->follow() : Subscription(); });
    return Subscription([following] {
        following->sightChanged.Dispose();
        following->now.Dispose();
    });
}

void ClubSight::SetExtent(Vector3 size) { _extent = size; }

Bounds ClubSight::MeasureWorldBounds() const { return Bounds{{}, _extent / 2.0f}.Transformed(Node().WorldMatrix()); }

// A box that was never in view is culled without being told so.
void ClubSight::Update() {
    if (_shows && IsCulled()) Show(false);
    if (!_shows && _built && _release && Time::UnscaledTime() - _outOfViewSince >= _releaseAfter) Release();
}

void ClubSight::OnBecameVisible() {
    Build();
    Show(true);
}

void ClubSight::BuildOnSight(std::function<void()> build) {
    _build = std::move(build);
    _built = false;
}

void ClubSight::Build() {
    if (IsBuilt()) return;
    _built = true;
    _outOfViewSince = Time::UnscaledTime();
    _build();
    // What is made while the club is out of view rests at once, as the rest of it would.
    if (!_shows) Rest(true);
}

void ClubSight::ReleaseOutOfSight(double seconds, std::function<bool()> release) {
    _releaseAfter = seconds;
    _release = std::move(release);
}

void ClubSight::Release() {
    if (_shows || !_built || !_release) return;
    _outOfViewSince = Time::UnscaledTime();
    if (_release()) _built = false;
}

void ClubSight::OnDisable() {
    Drawable::OnDisable();
    Show(true);
}

void ClubSight::Show(bool shows) {
    if (std::exchange(_shows, shows) == shows) return;
    if (!shows) _outOfViewSince = Time::UnscaledTime();
    Rest(!shows);
    _showsChanged(shows);
}

void ClubSight::Rest(bool resting) {
    for (const Ref<Component>& component : Node().GetComponentsInChildren<Component>(true)) {
        if (component->OnlyShows()) component->SetResting(resting);
    }
}
