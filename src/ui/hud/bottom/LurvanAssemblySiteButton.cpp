/*
 * Draws one tab of the bottom bar and animates it between its selected and default look. The
 * sprite setters fill three images, of which the unlock state decides what shows, while selection
 * runs one sequence over the tab's width, the icon's height and position, and the income panel's
 * scale. The selected and default measures are reflected fields, so the values in the header are
 * only defaults.
 */
#include "ui/hud/bottom/LurvanAssemblySiteButton.h"

#include "engine/core/Strings.h"
#include "engine/core/reflection/Describe.h"
#include "engine/scene/ObjectTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/layout/LayoutElement.h"
#include "ui/window/CurrencyIcon.h"

namespace {

// The lift has a length of its own; the other three tweens of a selection share SelectionSeconds.
constexpr float IconLiftSeconds = 0.5f;

}  // namespace

DESCRIBE(LurvanAssemblySiteButton) {
    type.Base<AAssemblySiteButton>()
        .Field("activeIcon", &LurvanAssemblySiteButton::_activeIcon)
        .Field("lockedIcon", &LurvanAssemblySiteButton::_lockedIcon)
        .Field("background", &LurvanAssemblySiteButton::_background)
        .Field("incomePanel", &LurvanAssemblySiteButton::_incomePanel)
        .Field("layoutElement", &LurvanAssemblySiteButton::_layoutElement)
        .Field("selectedWidth", &LurvanAssemblySiteButton::_selectedWidth)
        .Field("defaultWidth", &LurvanAssemblySiteButton::_defaultWidth)
        .Field("selectedIconY", &LurvanAssemblySiteButton::_selectedIconY)
        .Field("defaultIconY", &LurvanAssemblySiteButton::_defaultIconY)
        .Field("selectedIconHeight", &LurvanAssemblySiteButton::_selectedIconHeight)
        .Field("defaultIconHeight", &LurvanAssemblySiteButton::_defaultIconHeight);
}

void LurvanAssemblySiteButton::SetIconSprite(Sprite sprite) { _activeIcon->SetSprite(std::move(sprite)); }

void LurvanAssemblySiteButton::SetIconLockedSprite(Sprite sprite) { _lockedIcon->SetSprite(std::move(sprite)); }

void LurvanAssemblySiteButton::SetIconBackgroundSprite(Sprite sprite) { _background->SetSprite(std::move(sprite)); }

// Width and icon height start from their present values, so a change of selection midway goes on
// from there without a jump. With the header's defaults, selecting takes the width to 300, the
// icon height to 170 and its y to 45; deselecting takes them to 200, 95 and 9.
void LurvanAssemblySiteButton::SetSelectedInternal(bool selected) {
    RectTransform& icon = _activeIcon->GetRectTransform();
    const Tween widen =
        Tweens::Value(*this, _layoutElement->PreferredWidth(), selected ? _selectedWidth : _defaultWidth,
                      SelectionSeconds, [this](float width) { _layoutElement->SetPreferredWidth(width); });
    // Capturing icon by reference is sound after the return, as it refers to the image's own
    // RectTransform and not to a local.
    const Tween grow = Tweens::Value(icon, icon.Height(), selected ? _selectedIconHeight : _defaultIconHeight,
                                     SelectionSeconds, [&icon](float height) { icon.SetHeight(height); });
    const Tween lift =
        ObjectTweens::MoveAnchored(icon, {0, selected ? _selectedIconY : _defaultIconY}, IconLiftSeconds);
    // Joined tweens run beside the widening. On the way up OutBack carries the icon slightly past
    // its target before it settles; on the way down it moves evenly.
    _animation = Tweens::Sequence(*this)
                     .Append(widen.SetEase(Ease::InSine))
                     .Join(ObjectTweens::Scale(_incomePanel, ObjectTweens::Axis::X, selected ? 1 : 0, SelectionSeconds))
                     .Join(lift.SetEase(selected ? Ease::OutBack : Ease::Linear))
                     .Join(grow.SetEase(Ease::InSine))
                     .AsSubscription();
}

// Exactly one of the two icons is enabled at a time, and the background goes with the unlocked
// one.
void LurvanAssemblySiteButton::SetUnlockedInternal(bool unlocked) {
    _background->Node().SetActive(unlocked);
    _lockedIcon->SetEnabled(!unlocked);
    _activeIcon->SetEnabled(unlocked);
}

// PlayUnlockSequence is empty for this tab, so it goes straight to the unlocked state.
void LurvanAssemblySiteButton::SetFreshUnlockedInternal() {
    TryShowTooltip();
    SetUnlocked(true);
}

// An income that prints as 1.5K becomes the coin icon followed by 1.5K/s.
std::string LurvanAssemblySiteButton::GetIncomeString(BigValue income) const {
    return Strings::Format("{0} {1}/s", CurrencyIcon::COIN, income.ToString());
}
