#pragma once

#include <functional>
#include <vector>

#include "engine/core/rx/Event.h"
#include "engine/render/Drawable.h"

// Whether the camera can see a club, or is about to: a box that draws nothing over the club's whole band, from
// halfway to the club before it to halfway to the next. While it is out of view, what only shows something in the
// club rests (Component::OnlyShows), and the views that the club's model moves every frame wait: the model runs on,
// and they catch up once the box comes into view again, before anything of the club reaches the screen.
// What the club shows may wait to be made until the box first comes into view: a club that the player does not look
// at costs its model alone. It is made in pieces, a piece a frame from the moment the club is about to be seen, and
// whatever is left at once as the box comes into view. Once the box has been out of view for a while, what it shows
// may go again, to be made anew the next time.
class ClubSight : public Drawable {
    REFLECTED(ClubSight);

    // The sight of the club that holds that object; null outside the clubs.
    static ClubSight* Of(const SceneObject& object);
    // True outside the clubs.
    static bool Shows(const ClubSight* sight) { return !sight || sight->_shows; }

    // The box's size, and where its centre is in the club's own space. Set before the box is first culled.
    void SetExtent(Vector3 size, Vector3 centre = {});
    bool Shows() const { return _shows; }
    // Told true just after the box came into view, within the same frame's culling: set what the views show then.
    Event<bool>& ShowsChanged() { return _showsChanged; }
    // Keeps what `follow` subscribes to for as long as the club is in sight, and drops it while the club is out of
    // view, so that the values its model changes every frame reach nobody there. `follow` subscribes again as the box
    // comes back into view, and a reactive value then tells its current one at once. Without a sight it follows
    // throughout. Ends with the returned subscription.
    static Subscription WhileInSight(ClubSight* sight, std::function<Subscription()> follow);

    using Piece = std::function<void()>;
    // Has `plan` lay out what the club shows as pieces, in the order they are made: all of them, or all that are left,
    // the first time the box comes into view, within that frame's culling and so before the club is drawn, or at
    // Build, whichever comes first.
    void BuildOnSight(std::function<std::vector<Piece>()> plan);
    // Makes what the club shows, or what is left of it, now.
    void Build();
    // Makes a piece of it each frame from the next on, until it is done or the box comes into view.
    void BuildAhead();
    // Has it made a piece a frame once that many seconds of play have passed, and let go of again as soon as it is
    // done, unless the box has come into view meanwhile: what it is copied from is then loaded, and its first visit
    // costs no more than a later one. Once it has been made, this does nothing.
    void WarmUpAfter(double seconds);
    // What it is copied from has gone too: the next WarmUpAfter loads it again.
    void Cooled() { _warmed = false; }
    bool IsBuilt() const { return _built || !_plan; }
    // Has `release` let go of what `build` made once the box has been out of view for that many seconds of play, and
    // `build` make it again as the box next comes into view. `release` may refuse, by returning false: it is asked
    // again after as long.
    void ReleaseOutOfSight(double seconds, std::function<bool()> release);
    // Lets go of what `build` made now, as if the box had been out of view long enough; not while it is in view.
    void Release();
    // Makes and lets go of nothing more, the pieces still to be made included: what the club shows has gone with it.
    void Abandon();

    void Draw(MeshDrawer&) const override {}

private:
    Bounds MeasureWorldBounds() const override;
    void Update() override;
    void OnBecameVisible() override;
    void OnBecameInvisible() override { Show(false); }
    void OnDisable() override;
    void Show(bool shows);
    void Rest(bool resting);
    void StartBuilding();
    void BuildPiece();

    Vector3 _extent{1};
    Vector3 _centre;
    bool _shows = true;
    Event<bool> _showsChanged;
    std::function<std::vector<Piece>()> _plan;
    // While it is being made: the pieces, and how many of them are made.
    std::vector<Piece> _pieces;
    std::size_t _made = 0;
    bool _building = false;
    bool _built = false;
    // When to warm up; negative once it is done or no longer needed.
    double _warmUpAt = -1;
    bool _warmingUp = false;
    bool _warmed = false;
    std::function<bool()> _release;
    double _releaseAfter = 0;
    // The play time at which the box went out of view, or when release was last refused.
    double _outOfViewSince = 0;
};
