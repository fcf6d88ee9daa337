/*
 * Puts a number in a bubble and shows or hides it. SetBadge in the base class turns the value into
 * text and leaves the rest to two virtual steps, which each badge carries out on its own kind of
 * object.
 */
#include "ui/hud/NotificationBadge.h"

#include "engine/core/reflection/Describe.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

constexpr float WidthPerCharacter = 15;

}  // namespace

DESCRIBE(NotificationBadgeBase) { type.Base<Component>(); }

DESCRIBE(NotificationBadge) {
    type.Base<NotificationBadgeBase>()
        .Field("badgeObject", &NotificationBadge::_badgeObject)
        .Field("badgeCounter", &NotificationBadge::_badgeCounter);
}

DESCRIBE(LurvanNotificationBadge) {
    type.Base<NotificationBadgeBase>()
        .Field("badgeObject", &LurvanNotificationBadge::_badgeObject)
        .Field("badgeCounter", &LurvanNotificationBadge::_badgeCounter)
        .Field("_baseWidth", &LurvanNotificationBadge::_baseWidth);
}

void NotificationBadgeBase::SetBadge(bool enabled, int value) {
    SetVisibility(enabled);
    // The text is set even when the badge is hidden, so a hidden badge holds the latest value.
    SetCounter(std::to_string(value));
}

void NotificationBadge::SetVisibility(bool enabled) { _badgeObject->SetActive(enabled); }

void NotificationBadge::SetCounter(std::string_view text) { _badgeCounter->SetText(std::string(text)); }

void LurvanNotificationBadge::SetVisibility(bool enabled) { _badgeObject->Node().SetActive(enabled); }

void LurvanNotificationBadge::SetCounter(std::string_view text) {
    _badgeCounter->SetText(std::string(text));
    // The base width already covers one character: "7" gives 45, "12" gives 45 + 15 = 60. The size
    // becomes a float before the subtraction, so empty text gives 30 rather than wrapping around.
    _badgeObject->SetWidth(_baseWidth + WidthPerCharacter * (static_cast<float>(text.size()) - 1));
}
