/*
 * Schedules test notifications through one collection, at an offset in seconds read from a slider.
 * Waking and pressing the button take the same path, which reads the slider at that moment. The
 * text, button and slider are each optional; without a slider the offset is 0 and the notification
 * is due at once.
 */
#include "tools/testscenes/TestNotifications.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/core/reflection/Describe.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Slider.h"

DESCRIBE(TestNotifications) {
    type.Base<Component>()
        .Field("text", &TestNotifications::text)
        .Field("button", &TestNotifications::button)
        .Field("timeOffsetSlider", &TestNotifications::timeOffsetSlider);
}

void TestNotifications::Awake() {
    // The order matters: the stored ids are loaded before clearing, and the new notification comes
    // last so that it is not cleared too.
    _notifications.LoadNotificationIds();
    _notifications.ClearNotifications();
    ScheduleNotification();
    if (timeOffsetSlider) {
        ShowOffset(timeOffsetSlider->Value());
        Keep(timeOffsetSlider->OnValueChanged().Subscribe([this](float seconds) { ShowOffset(seconds); }));
    }
    if (button) Keep(button->OnClick().Subscribe([this] { ScheduleNotification(); }));
}

void TestNotifications::ShowOffset(float seconds) {
    // Only the label is rounded: 89.6 shows as "90s" but is scheduled as 89.6.
    if (text) text->SetText(fmt::format("{:.0f}s", seconds));
}

void TestNotifications::ScheduleNotification() {
    ScheduleNotification(timeOffsetSlider ? timeOffsetSlider->Value() : 0);
}

void TestNotifications::ScheduleNotification(float secondsOffset) {
    const DateTime now = DateTime::Now();
    const DateTime fireTime = now + TimeSpan::FromSeconds(secondsOffset);
    _notifications.ScheduleNotification(
        "Test notification", fmt::format("Scheduled {} for {}", now.ToString(), fireTime.ToString()), fireTime);
}
