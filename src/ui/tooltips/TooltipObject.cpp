/*
 * Runs the life of a tooltip's bubble: it is placed near its target, fades in, waits, fades out
 * and has its handle return it to the pool. Bubbles are reused, so Initialize resets the state
 * that the last use left, and Unbind cuts the tie to the handle before recycling. Placement works
 * in canvas units and converts from and to screen pixels with the canvas scale. The chest variant
 * fills its rows before it is placed, as their number sets its size.
 */
#include "ui/tooltips/TooltipObject.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/core/reflection/Describe.h"
#include "engine/input/Input.h"
#include "engine/scene/ObjectTweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "framework/systems/Systems.h"
#include "ui/localization/Localize.h"
#include "ui/screen/ScreenAreaSystem.h"

namespace {

constexpr float FadeSeconds = 0.5f;

// Every bubble there is, shown or in its pool.
std::vector<TooltipObjectBase*>& Bubbles() {
    // Built at the first call, so it exists before any bubble registers itself.
    static std::vector<TooltipObjectBase*> bubbles;
    return bubbles;
}

}  // namespace

DESCRIBE(TooltipObjectBase) {
    type.Base<Component>()
        .Field("_button", &TooltipObjectBase::_button)
        .Field("_mask", &TooltipObjectBase::_mask)
        .Field("_tooltipRect", &TooltipObjectBase::_tooltipRect)
        .Field("_fitsContent", &TooltipObjectBase::_fitsContent)
        .Field("_widest", &TooltipObjectBase::_widest)
        .Field("_clearsCovers", &TooltipObjectBase::_clearsCovers)
        .Field("_offset", &TooltipObjectBase::_offset)
        .Field("_tip", &TooltipObjectBase::_tip);
}

void TooltipObjectBase::Initialize(PooledTooltip& tooltip, Rect bounds, Vector2 position) {
    _tooltip = &tooltip;
    _isVisible = true;
    _isHiding = false;
    const SceneObject* parent = Node().RawParent();
    // Kept relative to the parent, so that the target moves along with it: a target at 340 under a
    // parent at 100 is stored as 240, and reads 370 once the parent stands at 130.
    _aim = parent ? position - Vector2(parent->Position()) : position;
    _bounds = bounds;
    SetPosition(bounds, position);
    _mask->SetAlpha(0);
    // The tooltip's time counts from the end of the fade in. With 10 seconds, the bubble starts to
    // fade out after 10.5 and is gone after 11.
    _animation = Tweens::Sequence(*this)
                     .Append(ObjectTweens::Fade(*_mask, 1, FadeSeconds).SetEase(Ease::InOutCubic))
                     .AppendInterval(tooltip.GetTime())
                     .OnComplete([this] { Hide(); })
                     .AsSubscription();
}

void TooltipObjectBase::Hide() {
    // A tap, the timer and the owner may all ask for this; only the first call starts the fade, so
    // it does not begin anew.
    if (!_tooltip || std::exchange(_isHiding, true)) return;
    _animation = ObjectTweens::Fade(*_mask, 0, FadeSeconds)
                     .SetEase(Ease::InOutCubic)
                     .LinkTo(*_tooltip)
                     .OnComplete([tooltip = _tooltip] { tooltip->Dispose(); })
                     .AsSubscription();
}

void TooltipObjectBase::Unbind() {
    // The flag for hiding may stay set here; Initialize clears it for the next use.
    _animation.Dispose();
    _isVisible = false;
    _tooltip = nullptr;
}

std::vector<TooltipObjectBase::Aim> TooltipObjectBase::ShownAims() {
    std::vector<Aim> aims;
    for (const TooltipObjectBase* bubble : Bubbles())
        if (bubble->_isVisible && !bubble->_isHiding && bubble->Node().ActiveInHierarchy()) {
            // Adds the parent's present position back, which turns the stored aim into a screen
            // position again.
            const SceneObject* parent = bubble->Node().RawParent();
            aims.push_back({parent ? Vector2(parent->Position()) + bubble->_aim : bubble->_aim, &bubble->Node()});
        }
    return aims;
}

void TooltipObjectBase::Awake() {
    // The list holds plain pointers, so OnDestroy has to take this one out or ShownAims would read
    // a dead bubble.
    Bubbles().push_back(this);
    _button->OnClick().Subscribe([this] { Hide(); }).AddTo(this);
}

void TooltipObjectBase::OnDestroy() { std::erase(Bubbles(), this); }

void TooltipObjectBase::OnDisable() {
    _animation.Dispose();
    _isVisible = false;
    // Already unbound, it is on its way to the pool and needs nothing more.
    if (!_tooltip) return;
    // It cannot be moved to its pool while its parent is being switched off.
    Engine::Post([self = Ref(this)] {
        // By the time this runs the bubble may be destroyed, unbound or shown anew, and in none of
        // these cases may it be disposed of.
        if (self && self->_tooltip && !self->_isVisible) self->_tooltip->Dispose();
    });
}

// What it stands clear of may come or go while it shows: the club's tabs slide back as the window that put them away
// closes, and it climbs onto them again rather than hide their income.
void TooltipObjectBase::LateUpdate() {
    if (!_clearsCovers || !_tooltip || !_isVisible) return;
    const Ref<ScreenAreaSystem> area = Systems::Find<ScreenAreaSystem>();
    // Placing costs a layout, so it is done again only when the covers differ from those that
    // AboveCovers last stored.
    if (!area || area->CoversOutside(Node()) == _covers) return;
    const SceneObject* parent = Node().RawParent();
    SetPosition(_bounds, parent ? Vector2(parent->Position()) + _aim : _aim);
}

void TooltipObjectBase::SetPosition(Rect bounds, Vector2 position) {
    // The size is read further down, so the layout has to take in the new content first.
    _tooltipRect->RebuildLayout();
    if (_fitsContent) FitWidth(_widest > 0 ? std::min(bounds.width, _widest) : bounds.width);

    const float unit = _tooltipRect->GetCanvas()->ScaleFactor();
    const Rect bubble = _tooltipRect->GetRect();
    // The target comes in screen pixels: 600 at a scale of 2 with an offset of 10 gives 310 canvas
    // units.
    const Vector2 wanted = position / unit + _offset;
    // The bubble's rectangle is relative to its pivot, so the pivot's range is narrower than the
    // band. In a band from 0 to 400, a bubble reaching from -100 to 100 may stand between 100 and
    // 300, and 310 becomes 300.
    const float x = Math::Clamp(wanted.x, bounds.x - bubble.x, bounds.Max().x - bubble.Max().x);
    const float standing = _clearsCovers ? AboveCovers(x, wanted.y, bubble, unit) : wanted.y;
    // The top of the band has the last word, even over standing clear of the covers.
    const float y = std::min(standing, bounds.Max().y - bubble.Max().y);
    _tooltipRect->Node().SetPosition({x * unit, y * unit, 0});

    if (!_tip) return;
    // Pushed down by the top of the screen, it would point at nothing.
    _tip->SetActive(y == standing);
    // Takes the target's own x and not the bubble's, so the tip still points at it when the bubble
    // was pushed sideways.
    _tip->SetPosition({position.x, _tip->Position().y, _tip->Position().z});
}

float TooltipObjectBase::AboveCovers(float x, float y, Rect bubble, float unit) {
    const Ref<ScreenAreaSystem> area = Systems::Find<ScreenAreaSystem>();
    if (!area) return y;
    // Stored for LateUpdate, which compares against it to see whether anything moved.
    _covers = area->CoversOutside(Node());
    const std::vector<Rect>& covers = _covers;
    // Raised onto one, it may meet the next: a tab that stands taller than its neighbours.
    for (bool raised = true; raised;) {
        raised = false;
        // Fixed for one pass, while y may change within it; the next pass tests the new height
        // against every cover again.
        const Rect body{x + bubble.x, y + bubble.y, bubble.width, bubble.height};
        for (const Rect& cover : covers) {
            // Covers are given in screen pixels, the bubble in canvas units.
            const Rect under = Rect::FromCorners(cover.Min() / unit, cover.Max() / unit);
            if (!body.Overlaps(under)) continue;
            // The tip reaches down as far as the offset, and rests on the top of what it clears.
            y = under.Max().y - bubble.y + _offset.y;
            raised = true;
        }
    }
    return y;
}

void TooltipObjectBase::FitWidth(float most) {
    // Lays it out at its natural width first. With a limit of 300, a bubble 250 wide stays so,
    // while one of 420 is set to 300 and finds its height anew.
    _tooltipRect->SetFit(Fit::Both);
    _tooltipRect->RebuildLayout();
    if (_tooltipRect->Width() < most) return;
    _tooltipRect->SetFit(Fit::Height);
    _tooltipRect->SetWidth(most);
    _tooltipRect->RebuildLayout();
}

DESCRIBE(TooltipObject) { type.Base<TooltipObjectBase>().Field("_text", &TooltipObject::_text); }

void TooltipObject::SetText(std::string_view text) { _text->SetText(text); }

DESCRIBE(TooltipObjectChest::Row) { type.Field("row", &Row::row).Field("number", &Row::number); }

DESCRIBE(TooltipObjectChest) {
    type.Base<TooltipObjectBase>()
        .Field("headerLabel", &TooltipObjectChest::_headerLabel)
        .Field("allManagers", &TooltipObjectChest::_allManagers)
        .Field("researchPoints", &TooltipObjectChest::_researchPoints)
        .Field("atLeastLegendary", &TooltipObjectChest::_atLeastLegendary)
        .Field("atLeastEpic", &TooltipObjectChest::_atLeastEpic)
        .Field("atLeastRare", &TooltipObjectChest::_atLeastRare)
        .Field("chanceForLegendary", &TooltipObjectChest::_chanceForLegendary)
        .Field("chanceForEpic", &TooltipObjectChest::_chanceForEpic)
        .Field("chanceForRare", &TooltipObjectChest::_chanceForRare)
        .Field("atLeast", &TooltipObjectChest::_atLeast)
        .Field("chanceFor", &TooltipObjectChest::_chanceFor)
        .Field("line1", &TooltipObjectChest::_line1);
}

bool TooltipObjectChest::Row::Show(const TooltipChestData::Number& value) const {
    row->SetActive(value.has_value());
    // A hidden row keeps its old text, which is replaced before it shows again.
    if (value) number->SetText(*value);
    return value.has_value();
}

void TooltipObjectChest::SetData(const TooltipChestData& data) {
    _shownInFrame = Time::FrameCount();
    _headerLabel->SetText(Localize::TextOrItself(data.nameKey));
    _allManagers.Show(data.allManagersNumber);
    _researchPoints.Show(data.researchPointsNumber);
    const bool certain =
        std::max({_atLeastLegendary.Show(data.atLeastLegendaryNumber), _atLeastEpic.Show(data.atLeastEpicNumber),
                  _atLeastRare.Show(data.atLeastRareNumber)});
    const bool possible =
        std::max({_chanceForLegendary.Show(data.chanceForLegendaryNumber),
                  _chanceForEpic.Show(data.chanceForEpicNumber), _chanceForRare.Show(data.chanceForRareNumber)});
    _atLeast->SetActive(certain);
    _chanceFor->SetActive(possible);
    // The line parts the two groups, so it needs both.
    _line1->SetActive(certain && possible);
}

void TooltipObjectChest::Update() {
    // The release that opened it does not count.
    if (Input::PointerUp() && Time::FrameCount() != _shownInFrame) Hide();
}
