/*
 * Builds a report of the screen from the canvases' hit lists, which are flattened into one run of
 * entries ordered back to front. Controls are noted first, because the pass over the graphics adds
 * each text to the control it stands on, and overlaps last, because they compare finished
 * controls. What covers what is read from the order of the entries: later ones are drawn over
 * earlier ones. Finding a control by name works on the finished report alone.
 */
#include "engine/ui/ScreenInspector.h"

#include <algorithm>
#include <map>
#include <ranges>

#include "engine/app/Screen.h"
#include "engine/core/Engine.h"
#include "engine/core/Strings.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/CrossesScreenEdge.h"
#include "engine/ui/HitArea.h"
#include "engine/ui/controls/Selectable.h"
#include "engine/ui/pointer/Handlers.h"

namespace {

// Opacity below which a graphic counts as unseen.
constexpr float FaintestVisible = 0.05f;
// A graphic at least this opaque over at least this share of the screen hides what it is drawn over.
constexpr float ShadeAlpha = 0.5f;
constexpr float ShadeShare = 0.6f;

// The nearest object that handles a press or a click, starting from the graphic's own; callers
// take null to mean that the graphic belongs to no control.
SceneObject* ControlOf(const Graphic& graphic) {
    return NearestWith<IPointerDownHandler, IPointerClickHandler>(&graphic.Node());
}

// Matches from the end backwards, skipping levels that the query leaves out. For
// "Canvas/Settings/Panel/Close" and the query "Settings/Close", Close is ticked off, Panel
// skipped, Settings ticked off, and nothing is left wanted. The query "Settings" alone fails, as
// the last names must be equal.
bool PathMatches(const std::string& path, std::string_view query) {
    const auto names = Strings::Split(path, '/');
    auto wanted = Strings::Split(query, '/');
    if (wanted.empty() || wanted.back() != names.back()) return false;
    for (const std::string& name : names | std::views::reverse) {
        if (!wanted.empty() && wanted.back() == name) wanted.pop_back();
    }
    return wanted.empty();
}

class Inspection {
public:
    Inspection() {
        auto& canvases = Engine::Get<CanvasSystem>();
        // Pending layout has to be done before the hit lists are taken, or the rectangles would be
        // out of date.
        canvases.Settle();
        std::vector<const Camera*> cameras = canvases.WorldCameras();
        std::ranges::reverse(cameras);
        cameras.push_back(nullptr);
        // The entries point into these lists, so all lists are in place before the first entry is
        // made: a vector that grows moves its elements. The list of the null camera comes last,
        // which is what marks an entry as overlay.
        for (const Camera* camera : cameras) _lists.push_back(canvases.HitList(camera));
        for (const DrawList& list : _lists) {
            for (const DrawList::Item& item : list.Items()) {
                const Rect bounds = list.ScreenBounds(item);
                _entries.push_back({&list, &item, bounds, bounds.Intersection(item.window), &list == &_lists.back()});
            }
        }
    }

    // Moves the report out, so an inspection can be asked only once, as a temporary.
    ScreenReport Report() && {
        for (const Entry& entry : _entries) {
            // Leaves out the graphic's own alpha, unlike the next pass: a control whose catching
            // graphic is itself transparent can still be pressed.
            if (entry.item->alpha >= FaintestVisible && !entry.bounds.Empty()) NoteControl(entry);
        }
        for (const Entry& entry : _entries) {
            // Both alphas count here: 0.2 on the item and 0.2 on the graphic make 0.04, which is
            // too faint to note.
            const float alpha = entry.item->alpha * entry.item->graphic->Alpha();
            if (alpha >= FaintestVisible && !entry.shown.Empty()) NoteGraphic(entry);
        }
        NoteOverlaps();
        return std::move(_report);
    }

private:
    struct Entry {
        const DrawList* list;
        const DrawList::Item* item;
        Rect bounds;
        Rect shown;
        bool overlay;
    };

    // Walks from the front, so the first entry that catches the point is the one a tap there would
    // reach. Null when nothing catches it.
    const Entry* Topmost(Vector2 point) const {
        for (const Entry& entry : _entries | std::views::reverse) {
            if (entry.shown.Contains(point) && entry.list->Catches(*entry.item, point)) return &entry;
        }
        return nullptr;
    }

    // The middle if it is free, else any other spot, as on a backdrop around a dialog.
    std::optional<Vector2> TapPoint(const SceneObject& control, const Rect& rect) const {
        // On a 100 by 40 rectangle at the origin this tries (50, 20), (25, 20), (75, 20), then the
        // same three columns at heights 30, 10, 38 and 2.
        for (float y : {0.5f, 0.75f, 0.25f, 0.95f, 0.05f}) {
            for (float x : {0.5f, 0.25f, 0.75f}) {
                const Vector2 point = rect.Min() + rect.Size() * Vector2(x, y);
                const Entry* hit = Topmost(point);
                // A hit on any graphic of the control will do, not just on the one that gave the
                // rectangle.
                if (hit && ControlOf(*hit->item->graphic) == &control) return point;
            }
        }
        return {};
    }

    void NoteControl(const Entry& entry) {
        const Graphic& graphic = *entry.item->graphic;
        if (!entry.item->catches || !graphic.RaycastTarget()) return;
        SceneObject* object = ControlOf(graphic);
        // A control is noted once, with the rectangle of its rearmost graphic that catches the
        // pointer and shows; its later graphics are passed over.
        if (!object || entry.shown.Empty() || _controls.contains(object)) return;

        const Selectable* selectable = HandlerOn<Selectable>(*object);
        // Taken before the push, so the size is the index that the new control is about to get.
        _controls[object] = _report.controls.size();
        _report.controls.push_back({.object = object,
                                    .name = object->Name(),
                                    .path = object->Path(),
                                    .rect = entry.shown,
                                    .tapPoint = TapPoint(*object, entry.shown),
                                    .interactable = !selectable || selectable->IsInteractable()});
        if (IsCutByScreen(entry) && !object->GetComponent<CrossesScreenEdge>())
            _report.faults.push_back(object->Path() + ": control reaches off the screen");
    }

    // Lists and the world scroll, and backdrops are meant to reach past the edges, as is what flies in from beyond
    // them.
    static bool IsCutByScreen(const Entry& entry) {
        if (!entry.overlay || entry.item->clip >= 0 || entry.bounds.width >= Screen::Size().x - 1) return false;
        // A button 100 pixels wide with 97 showing has lost 3 and is reported; a loss of up to 2
        // is let pass as rounding.
        const Vector2 lost = entry.bounds.Size() - entry.shown.Size();
        return std::max(lost.x, lost.y) > 2;
    }

    void NoteGraphic(const Entry& entry) {
        Graphic& graphic = *entry.item->graphic;
        std::vector<std::string> faults;
        // Comes before the test for blank text, so that graphics without text report their faults
        // too.
        graphic.CollectFaults(faults);
        for (const std::string& fault : faults) _report.faults.push_back(graphic.Node().Path() + ": " + fault);

        std::string text = graphic.ReadableText();
        if (Strings::IsBlank(text)) return;
        // A graphic outside any control looks up null, which is never a key, and so finds nothing.
        if (const auto control = _controls.find(ControlOf(graphic)); control != _controls.end()) {
            ScreenReport::Control& named = _report.controls[control->second];
            named.text += (named.text.empty() ? "" : " ") + text;
            named.labels.push_back(text);
        }
        // The text is moved away here, so the control's copies have to be made before.
        _report.texts.push_back(
            {std::move(text), entry.shown, &graphic.Node(), IsCovered(entry), CoveringControl(entry, graphic)});
    }

    // A dialog's shade: it is drawn over the whole screen, dark enough to hide what lies under it.
    static bool IsShade(const Entry& entry) {
        const Graphic& graphic = *entry.item->graphic;
        const Vector2 screen = Screen::Size();
        // On a screen of 1000 by 2000 a shade has to show on at least 1,200,000 square pixels. Hit
        // areas never count as one.
        return !dynamic_cast<const HitArea*>(&graphic) && entry.item->alpha * graphic.Alpha() >= ShadeAlpha &&
               entry.shown.width * entry.shown.height >= ShadeShare * screen.x * screen.y;
    }

    // The control of the first graphic above the label's middle that catches the pointer, unless that is the label's
    // own control or one that holds it. Under a shade there is none: what stands on the shade is the dialog's, and
    // the label can be neither read nor tapped through it.
    const SceneObject* CoveringControl(const Entry& label, const Graphic& graphic) const {
        const Vector2 point = label.shown.Center();
        const SceneObject* own = ControlOf(graphic);
        // Entries lie in one array in drawing order, so whatever follows the label's address is
        // drawn over it. The label must therefore be an element of that array and not a copy.
        for (const Entry* above = &label + 1; above != _entries.data() + _entries.size(); ++above) {
            const Graphic& cover = *above->item->graphic;
            if (above->item->alpha * cover.Alpha() < FaintestVisible || !above->shown.Contains(point)) continue;
            if (IsShade(*above)) return nullptr;
            if (dynamic_cast<const HitArea*>(&cover) || !above->list->Catches(*above->item, point)) continue;
            const SceneObject* control = ControlOf(cover);
            // The search ends at the first catcher even if it names no control: a plain panel
            // there hides the label, and controls further up are not looked for.
            if (!control || control == own || graphic.Node().IsChildOf(*control)) return nullptr;
            return control;
        }
        return nullptr;
    }

    // Makes no exception for the label's own control, so a label can be covered and still have no
    // covering control.
    bool IsCovered(const Entry& label) const {
        const Vector2 point = label.shown.Center();
        return std::any_of(&label + 1, _entries.data() + _entries.size(), [&](const Entry& above) {
            const Graphic& graphic = *above.item->graphic;
            const bool visible = above.item->alpha * graphic.Alpha() >= FaintestVisible;
            return visible && above.shown.Contains(point) && !dynamic_cast<const HitArea*>(&graphic) &&
                   above.list->Catches(*above.item, point);
        });
    }

    // The first entry below `top` at that point that catches the pointer and is no part of `control`.
    const Entry* NextBelow(const Entry& top, const SceneObject* control, Vector2 point) const {
        for (const Entry* below = &top; below != _entries.data();) {
            // Steps down before it looks, which leaves out the top entry itself and ends after the
            // rearmost one.
            --below;
            if (!below->shown.Contains(point) || !below->list->Catches(*below->item, point) ||
                below->item->alpha * below->item->graphic->Alpha() < FaintestVisible)
                continue;
            // A panel that belongs to no control is returned as well, which keeps the caller from
            // counting a control hidden beneath it.
            if (ControlOf(*below->item->graphic) != control) return below;
        }
        return nullptr;
    }

    void NoteOverlaps() {
        const std::vector<ScreenReport::Control>& controls = _report.controls;
        for (std::size_t first = 0; first < controls.size(); ++first) {
            for (std::size_t second = first + 1; second < controls.size(); ++second) {
                const ScreenReport::Control& one = controls[first];
                const ScreenReport::Control& other = controls[second];
                const Rect shared = one.rect.Intersection(other.rect);
                // Buttons that share a strip of 3 pixels merely touch; less than 4 either way is
                // not an overlap.
                if (shared.width < 4 || shared.height < 4) continue;
                // A control inside another is meant to lie over it.
                if (one.object->IsChildOf(*other.object) || other.object->IsChildOf(*one.object)) continue;
                // Points across the shared part where one is on top and the other shows right under it.
                int seen = 0;
                const SceneObject* over = nullptr;
                for (float y : {0.1f, 0.3f, 0.5f, 0.7f, 0.9f}) {
                    for (float x : {0.1f, 0.3f, 0.5f, 0.7f, 0.9f}) {
                        const Vector2 point = shared.Min() + shared.Size() * Vector2(x, y);
                        const Entry* top = Topmost(point);
                        const SceneObject* topControl = top ? ControlOf(*top->item->graphic) : nullptr;
                        // Also skips points where nothing was hit, as neither control's object is
                        // null; past this line the top entry exists.
                        if (topControl != one.object && topControl != other.object) continue;
                        const SceneObject* underneath = topControl == one.object ? other.object : one.object;
                        const Entry* below = NextBelow(*top, topControl, point);
                        if (below && ControlOf(*below->item->graphic) == underneath) {
                            ++seen;
                            // If the two take turns on top, the last point counted decides which
                            // is named as the upper one.
                            over = topControl;
                        }
                    }
                }
                // One point of the 25 is not enough, so a mere corner showing goes unreported.
                if (seen >= 2)
                    _report.overlaps.push_back({over, over == one.object ? other.object : one.object, shared});
            }
        }
    }

    // Back to front.
    std::vector<DrawList> _lists;
    // Must not grow once filled: the searches above compare and step through addresses of its
    // elements.
    std::vector<Entry> _entries;
    // From a control's object to its index in the report; an index stays right when the vector
    // there grows.
    std::map<const SceneObject*, std::size_t> _controls;
    ScreenReport _report;
};

}  // namespace

const ScreenReport::Control* ScreenReport::Find(std::string_view name) const {
    // Lower is better, and false sorts before true: reachable, then matched by path rather than by
    // text, then interactable, then higher up, then further left. Tops at 899.8 and 900.3 both
    // round to 900, so the two count as one row and the left one wins.
    const auto rank = [&](const Control& control) {
        return std::tuple(!control.tapPoint, !PathMatches(control.path, name), !control.interactable,
                          -std::round(control.rect.Max().y), control.rect.x);
    };
    const Control* best = nullptr;
    for (const Control& control : controls) {
        const auto reads = [&](const std::string& text) { return Strings::EqualsIgnoreCase(text, name); };
        if (!PathMatches(control.path, name) && !reads(control.text) && std::ranges::none_of(control.labels, reads))
            continue;
        // On a full tie the control noted earlier stays.
        if (!best || rank(control) < rank(*best)) best = &control;
    }
    return best;
}

ScreenReport InspectScreen() { return Inspection().Report(); }
