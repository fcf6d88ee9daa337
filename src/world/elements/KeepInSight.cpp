#include "world/elements/KeepInSight.h"

#include <algorithm>
#include <optional>

#include "engine/app/Screen.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/core/reflection/Describe.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/PictureChanges.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/Graphic.h"
#include "framework/systems/Systems.h"
#include "ui/screen/ScreenAreaSystem.h"
#include "world/input/CameraSystem.h"

DESCRIBE(KeepInSight) { type.Base<Component>().Field("givesWay", &KeepInSight::_givesWay); }

namespace {

// What the interface leaves of the club, less a margin.
Rect Sight() {
    float bottom = 0;
    float top = Screen::Size().y;
    if (const Ref<ScreenAreaSystem> area = Systems::Find<ScreenAreaSystem>()) {
        bottom = area->GetVerticalPosition(PivotPlacement::BottomHud);
        top = area->GetVerticalPosition(PivotPlacement::TopHud);
    }
    const float margin = KeepInSight::Margin;
    return Rect::FromCorners({margin, bottom + margin}, {Screen::Size().x - margin, top - margin});
}

// Moves `low` to `from` or `high` to `to`, whichever lies outside but no further than its own length; centres what is
// longer than the room.
float Into(float low, float high, float from, float to) {
    const float length = high - low;
    if (length > to - from) return (from + to - low - high) / 2;
    if (low < from && high > from - length) return from - low;
    if (high > to && low < to + length) return to - high;
    return 0;
}

// How far in the world one screen pixel is, where the camera sees that point.
float WorldPerPixel(const Camera& camera, Vector3 point) {
    const float height = Screen::Size().y;
    if (camera.Orthographic()) return 2 * camera.OrthographicSize() / height;
    const float depth = glm::dot(point - camera.Node().Position(), camera.Node().Forward());
    return 2 * depth * std::tan(glm::radians(camera.FieldOfView()) / 2) / height;
}

}  // namespace

void KeepInSight::Awake() {
    _place = Node().LocalPosition();
    _standsAt = _place;
    _graphics = Node().GetComponentsInChildren<Graphic>(true);
}

void KeepInSight::OnDisable() {
    if (const Ref<ScreenAreaSystem> area = Systems::Find<ScreenAreaSystem>()) area->SetSign(*this, std::nullopt);
}

const KeepInSight::Surroundings& KeepInSight::Surroundings::Now() {
    const std::int64_t now = Time::FrameCount();
    if (frame == now) return *this;
    frame = now;
    const Camera* const main = Camera::Main();
    const std::uint64_t seen = main ? CanvasSystem::ViewThrough(*main).number : 0;
    const Ref<CameraSystem> cameras = Systems::Find<CameraSystem>();
    const bool locked = cameras && cameras->IsFramingElement();
    const Rect room = Sight();
    const Ref<ScreenAreaSystem> area = Systems::Find<ScreenAreaSystem>();
    static const std::vector<Rect> none;
    const std::vector<Rect>& standingOut = area ? area->Covers() : none;
    if (main != camera || seen != view || Screen::Size() != screen || locked != framed || room != sight ||
        standingOut != covers) {
        camera = main;
        view = seen;
        screen = Screen::Size();
        framed = locked;
        sight = room;
        covers = standingOut;
        ++number;
    }
    return *this;
}

void KeepInSight::Surroundings::Wait(KeepInSight& sign) {
    _changed.Wait(sign);
    if (_watch) return;
    _watch = Scene::LateUpdateStarts().Subscribe([this] {
        if (!_changed.Waited()) return;
        const std::uint64_t before = number;
        if (Now().number != before) _changed.Ring();
    });
}

Vector2 KeepInSight::WayIntoSight(const Rect& drawn, const Surroundings& around) {
    const Rect& sight = around.sight;
    // A shortcut down a side of the screen moves that wall in over the height it covers: the sign moves over beside
    // it, not up or down into the next one.
    const auto atASide = [&](const Rect& cover) {
        return cover.Max().x < sight.x + sight.width / 4 || cover.x > sight.Max().x - sight.width / 4;
    };
    const float middle = sight.Center().y;
    const float height = drawn.height;
    // Over the height it would stand at once moved up or down.
    const auto across = [&](float up) {
        float left = sight.x;
        float right = sight.Max().x;
        const float low = drawn.y + up;
        const float high = drawn.Max().y + up;
        const auto alongside = [&](const Rect& cover) { return cover.Max().y > low && cover.y < high; };
        for (const Rect& cover : around.covers) {
            if (!atASide(cover) || !alongside(cover)) continue;
            if (cover.Center().x < sight.Center().x)
                left = std::max(left, cover.Max().x + Margin);
            else
                right = std::min(right, cover.x - Margin);
        }
        // Where the shortcuts leave it, one whose edge its place lies further from than its own height, as a bubble
        // taller than the sign, would leave it where it is below: where the sign shows beside it, it moves over, as
        // beside a shortcut, if there is room for it there.
        const float aside = Into(drawn.x, drawn.Max().x, left, right);
        const float from = drawn.x + aside;
        const float to = drawn.Max().x + aside;
        for (const Rect& cover : around.covers) {
            if (atASide(cover) || !alongside(cover) || cover.Max().x <= from || cover.x >= to) continue;
            const bool deep = cover.Center().y < middle ? drawn.Max().y <= cover.Max().y + Margin - height
                                                        : drawn.y >= cover.y - Margin + height;
            if (!deep || (cover.x <= from && cover.Max().x >= to)) continue;
            if (cover.Center().x < (from + to) / 2) {
                if (sight.Max().x - cover.Max().x - Margin >= drawn.width)
                    left = std::max(left, cover.Max().x + Margin);
            } else if (cover.x - Margin - sight.x >= drawn.width) {
                right = std::min(right, cover.x - Margin);
            }
        }
        return Into(drawn.x, drawn.Max().x, left, right);
    };
    // A control that stands out from a bar lowers the ceiling or raises the floor over the width it would cover once
    // moved aside.
    const auto upOrDown = [&](float aside) {
        float floor = sight.y;
        float ceiling = sight.Max().y;
        for (const Rect& cover : around.covers) {
            if (atASide(cover)) continue;
            if (cover.Max().x <= drawn.x + aside || cover.x >= drawn.Max().x + aside) continue;
            // Only one that it is about at the edge of: past one further up or down, the sign goes with its place.
            if (cover.Center().y < middle) {
                if (drawn.Max().y > cover.Max().y + Margin - height) floor = std::max(floor, cover.Max().y + Margin);
            } else if (drawn.y < cover.y - Margin + height) {
                ceiling = std::min(ceiling, cover.y - Margin);
            }
        }
        // Only what is about at an edge: one that is further out goes with its place.
        float up = 0;
        if (drawn.y < floor && drawn.Max().y > floor - height) up = floor - drawn.y;
        if (drawn.Max().y > ceiling && drawn.y < ceiling + height) up = ceiling - drawn.Max().y;
        return up;
    };
    Vector2 way(across(0), 0);
    way.y = upOrDown(way.x);
    // Pushed down from under a bar, or up from over one, it may come beside a shortcut that it stood clear of.
    if (way.y != 0) {
        way.x = across(way.y);
        way.y = upOrDown(way.x);
    }
    return way;
}

// Most frames, nothing that a sign reads has changed, and it stands where it would be placed: it sleeps meanwhile, and
// once woken, it is not measured unless what it read has changed.
void KeepInSight::LateUpdate() {
    const Surroundings& around = Engine::Get<KeepInSight::Surroundings>().Now();
    // One that would come down from under the top bar, or up from over the bottom one, looks again every frame at the
    // signs that it may come in over: an amount beside it grows as the takings do, and hides while there are none.
    if (!StandsAsPlaced(around) || _comingIn.y != 0) Place(around);
    if (_placed && _comingIn.y == 0) FallAsleep();
}

// What it was placed from: the surroundings, its own place and its parent's, its canvas turned on or off, and
// whatever moves, shows, hides or resizes in its canvas's picture.
void KeepInSight::FallAsleep() {
    Sleep();
    Engine::Get<KeepInSight::Surroundings>().Wait(*this);
    Node().WakeOnChange(*this);
    if (_placed->picture != 0) PictureChanges::WakeOnChange(_placed->picture, *this);
}

// Wholly behind the bar that it would come in from, rather than half hidden by it. The club's tabs stand on the bottom
// bar with gaps between them, and hang down behind it: a sign goes down past those below it, where the bar hides it.
Vector2 KeepInSight::WayOutOfSight(const Rect& drawn, Vector2 way, const Surroundings& around) {
    if (way.y < 0) return {0, std::max(around.sight.Max().y + Margin - drawn.y, 0.0f)};
    float floor = around.sight.y - Margin;
    for (const Rect& cover : around.covers)
        if (cover.y < floor && cover.Max().x > drawn.x && cover.x < drawn.Max().x) floor = cover.y;
    return {0, std::min(floor - drawn.Max().y, 0.0f)};
}

// Pushed down from under the top bar, or up from over the bottom one beside the tabs and the boost's reminder, it would
// lie over another sign, as the bar's level button would over the takings of the stage below: it goes out of sight
// behind the bar instead. Of two that would meet so, the one that would move further gives way, so that not both do.
bool KeepInSight::ComesInOverAnother(const Rect& drawn, Vector2 way) const {
    const Ref<ScreenAreaSystem> area = Systems::Find<ScreenAreaSystem>();
    if (!area) return false;
    const Rect moved{drawn.x + way.x, drawn.y + way.y, drawn.width, drawn.height};
    // How far each would come in the same way; one that comes in from elsewhere, or not at all, stays.
    const float sense = way.y < 0 ? -1 : 1;
    const auto along = [&](Vector2 comingIn) { return std::max(sense * comingIn.y, 0.0f); };
    const float distance = along(way);
    // Where the other is on its way to, rather than where it stands on the way: each decides once, not again as the
    // other slides past.
    return std::ranges::any_of(area->Signs(), [&](const auto& sign) {
        const auto* other = dynamic_cast<const KeepInSight*>(sign.first);
        if (!other) return false;
        const Rect shared = other->_heading.value_or(sign.second).Intersection(moved);
        if (other == this || shared.width < 1 || shared.height < 1) return false;
        const float theirs = along(other->_comingIn);
        return theirs < distance || (theirs == distance && other < this);
    });
}

bool KeepInSight::StandsAsPlaced(const Surroundings& around) const {
    if (!_placed) return false;
    const std::optional<Reading> now = Read(around);
    return now == _placed;
}

// Only for a sign on a canvas of its own below a parent: one whose canvas may not show, or that a window frames, reads
// nothing of its graphics; one that is measured needs them all on its canvas, seen through the camera that the signs
// are placed by. Else none.
std::optional<KeepInSight::Reading> KeepInSight::Read(const Surroundings& around) const {
    const Canvas* canvas = Canvas::On(Node());
    const SceneObject* parent = Node().RawParent();
    if (!around.camera || !canvas || !parent) return std::nullopt;
    Reading reading{};
    reading.surroundings = around.number;
    reading.parentPlacement = parent->PlacementVersion();
    reading.local = Node().LocalPosition();
    reading.shows = canvas->MayShow();
    if (around.framed || !reading.shows) return reading;
    if (!canvas->IsRootCanvas() || canvas->WorldCamera() != around.camera || !canvas->KeptTree().kept)
        return std::nullopt;
    reading.picture = canvas->PictureNumber();
    reading.changes = PictureChanges::Of(reading.picture);
    if (reading.picture == 0) return std::nullopt;
    return reading;
}

void KeepInSight::Place(const Surroundings& around) {
    _placed.reset();
    // Moved by another since it last stood where it placed itself, as a stage right of the aisle moves what stands on
    // its aisle side: that is its place now.
    if (Node().LocalPosition() != _standsAt) _place = Node().LocalPosition();
    Node().SetLocalPosition(_place);
    const Camera* camera = around.camera;
    if (!camera) return;
    _area.NewFrame();
    // While a window frames one element, the others' signs are neither needed nor to be tapped, and those pushed
    // in at the edge of the close view would pile up on one another there.
    const Canvas* canvas = Canvas::On(Node());
    const std::optional<Rect> drawn =
        around.framed || !DrawnArea::MayShow(canvas, _graphics) ? std::nullopt : _area.Of(_graphics);
    Vector2 wanted = drawn ? WayIntoSight(*drawn, around) : Vector2();
    _comingIn = wanted;
    // Once out of the way, it stays out until it would come in elsewhere, a pixel or more away: an amount that it gave
    // way to hides each time the waiters empty it, and comes back.
    const auto near = [](Vector2 a, Vector2 b) { return std::abs(a.x - b.x) < 1 && std::abs(a.y - b.y) < 1; };
    if (wanted.y == 0) {
        _outOfTheWay = false;
    } else if (!_outOfTheWay || !near(drawn->Min() + wanted, _givenWayAt)) {
        _outOfTheWay = ComesInOverAnother(*drawn, wanted);
        _givenWayAt = drawn->Min() + wanted;
    }
    if (_outOfTheWay) wanted = WayOutOfSight(*drawn, wanted, around);
    _heading = drawn ? std::optional(Rect{drawn->x + wanted.x, drawn->y + wanted.y, drawn->width, drawn->height})
                     : std::nullopt;

    const float pct = 1 - std::pow(0.01f, Time::DeltaTime() / SettleTime);
    // It slides in from where it stood and back to its place, but one that is already held in at an edge keeps up
    // with that edge as the camera moves: falling behind, it would be cut there.
    const auto settle = [&](float now, float want) {
        if (std::abs(want - now) < 0.5f) return want;
        if (now != 0 && (now > 0) == (want > 0) && std::abs(want) > std::abs(now)) return want;
        return now + (want - now) * pct;
    };
    _shift = {settle(_shift.x, wanted.x), settle(_shift.y, wanted.y)};
    _settled = _shift == wanted;
    for (const Ref<SpriteRenderer>& sprite : _givesWay)
        if (sprite) sprite->SetEnabled(_shift == Vector2());
    if (const Ref<ScreenAreaSystem> area = Systems::Find<ScreenAreaSystem>())
        area->SetSign(*this,
                      drawn ? std::optional(Rect{drawn->x + _shift.x, drawn->y + _shift.y, drawn->width, drawn->height})
                            : std::nullopt);
    if (_shift != Vector2()) {
        const SceneObject& eye = camera->Node();
        const Vector3 position = Node().Position();
        const float scale = WorldPerPixel(*camera, position);
        Node().SetPosition(position + (eye.Right() * _shift.x + eye.Up() * _shift.y) * scale);
    }
    _standsAt = Node().LocalPosition();
    // Read once it stands, so that its own moves count as read. A graphic on a canvas of its own below would be
    // marked in that canvas's picture, which the sign does not read.
    const bool measured = !around.framed && canvas && canvas->MayShow();
    const bool single = !measured || std::ranges::all_of(_graphics, [&](const Ref<Graphic>& graphic) {
        return !graphic || graphic->GetRectTransform().GetCanvas() == canvas;
    });
    if (_shift == wanted && single) _placed = Read(around);
}
