#pragma once

#include <string_view>

#include "engine/scene/Component.h"

class RectTransform;
class Text;

// The counter bubble over a button.
class NotificationBadgeBase : public Component {
    REFLECTED(NotificationBadgeBase);

    // Hidden unless the value is above 0.
    void SetValue(int value) { SetBadge(value > 0, value); }
    void SetBadge(bool enabled, int value);
    virtual void SetVisibility(bool enabled) = 0;
    virtual void SetCounter(std::string_view text) = 0;
};

class NotificationBadge : public NotificationBadgeBase {
    REFLECTED(NotificationBadge);

    void SetVisibility(bool enabled) override;
    void SetCounter(std::string_view text) override;

private:
    Ref<SceneObject> _badgeObject;
    Ref<Text> _badgeCounter;
};

// A bubble that widens with its text.
class LurvanNotificationBadge : public NotificationBadgeBase {
    REFLECTED(LurvanNotificationBadge);

    void SetVisibility(bool enabled) override;
    void SetCounter(std::string_view text) override;

private:
    Ref<RectTransform> _badgeObject;
    Ref<Text> _badgeCounter;
    // For one character.
    float _baseWidth = 45;
};
