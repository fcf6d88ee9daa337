/*
 * Follows whether a box is in view, and builds, rests and releases what belongs to it. The
 * visibility callbacks and Update lead to Show, which rests or wakes the components and then tells
 * the subscribers. A build takes its pieces from the plan and runs them one a frame in Update or
 * all at once in Build; both ways finish in BuildPiece.
 */
#include "world/region/ClubSight.h"

#include "engine/core/Time.h"
#include "engine/core/reflection/Describe.h"

DESCRIBE(ClubSight) { type.Base<Drawable>().Field("extent", &ClubSight::_extent).Field("centre", &ClubSight::_centre); }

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
    // The handler holds a raw pointer so that it does not keep the state alive itself. The
    // returned subscription owns the state and ends this one first, so no change of sight can
    // start following again.
    following->sightChanged = sight->_showsChanged.Subscribe(
        [raw = following.get()](bool shows) { raw->now = shows ? raw->follow() : Subscription(); });
    return Subscription([following] {
        following->sightChanged.Dispose();
        following->now.Dispose();
    });
}

void ClubSight::SetExtent(Vector3 size, Vector3 centre) {
    _extent = size;
    _centre = centre;
}

Bounds ClubSight::MeasureWorldBounds() const {
    return Bounds{_centre, _extent / 2.0f}.Transformed(Node().WorldMatrix());
}

// A box that was never in view is culled without being told so.
void ClubSight::Update() {
    if (_shows && IsCulled()) Show(false);
    if (_warmUpAt >= 0 && Time::UnscaledTime() >= _warmUpAt) {
        _warmUpAt = -1;
        // Set only if this warm-up starts the build: one already under way from BuildAhead is not
        // released when it ends.
        _warmingUp = !IsBuilt() && !_building;
        StartBuilding();
    }
    if (_building) BuildPiece();
    if (!_shows && _built && _release && Time::UnscaledTime() - _outOfViewSince >= _releaseAfter) Release();
}

void ClubSight::OnBecameVisible() {
    // Building comes first, so that those told by Show find everything made, and Show then wakes
    // what BuildPiece put to rest.
    Build();
    Show(true);
}

void ClubSight::BuildOnSight(std::function<std::vector<Piece>()> plan) {
    _plan = std::move(plan);
    _built = _building = false;
}

void ClubSight::Build() {
    // Whatever is made to be seen stays.
    _warmingUp = false;
    StartBuilding();
    while (_building) BuildPiece();
}

void ClubSight::BuildAhead() {
    _warmingUp = false;
    StartBuilding();
}

void ClubSight::WarmUpAfter(double seconds) {
    if (!_warmed) _warmUpAt = Time::UnscaledTime() + seconds;
}

void ClubSight::StartBuilding() {
    // IsBuilt is also true without a plan, so an empty plan is never called.
    if (IsBuilt() || _building) return;
    _pieces = _plan();
    _made = 0;
    _building = true;
}

void ClubSight::BuildPiece() {
    // The piece is moved out of the list before it runs, so what it captured goes once it is done.
    // Of three pieces, the first two calls return below and the third finishes the build; an empty
    // list finishes on the first call.
    if (_made < _pieces.size()) std::exchange(_pieces[_made++], {})();
    if (_made < _pieces.size()) return;
    _pieces.clear();
    _building = false;
    _built = true;
    _outOfViewSince = Time::UnscaledTime();
    _warmUpAt = -1;
    _warmed = true;
    // What is made while the club is out of view rests, as the rest of it does.
    if (!_shows) Rest(true);
    if (std::exchange(_warmingUp, false)) Release();
}

void ClubSight::ReleaseOutOfSight(double seconds, std::function<bool()> release) {
    _releaseAfter = seconds;
    _release = std::move(release);
}

void ClubSight::Release() {
    if (_shows || !_built || !_release) return;
    // The clock restarts before the question: with a wait of 30 seconds, a refusal at 40 is asked
    // again at 70.
    _outOfViewSince = Time::UnscaledTime();
    if (_release()) _built = false;
}

void ClubSight::Abandon() {
    _plan = nullptr;
    _pieces.clear();
    _building = _warmingUp = false;
    _warmUpAt = -1;
    _release = nullptr;
}

void ClubSight::OnDisable() {
    Drawable::OnDisable();
    // A disabled box counts as in sight, so the resting components wake and the followers
    // subscribe again.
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
