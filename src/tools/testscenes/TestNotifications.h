#pragma once

#include "backend/notifications/ALocalNotificationsSystem.h"
#include "engine/scene/Component.h"

class Button;
class Slider;
class Text;

// For a test scene: schedules a test notification as it wakes and at every press of its button, the slider's value in
// seconds from now, and shows that value. It starts by taking back the test notifications of earlier runs.
class TestNotifications : public Component {
    REFLECTED(TestNotifications);

    void ScheduleNotification();
    void ScheduleNotification(float secondsOffset);

    Ref<Text> text;
    Ref<Button> button;
    Ref<Slider> timeOffsetSlider;

protected:
    void Awake() override;

private:
    void ShowOffset(float seconds);

    ZizoVuru::Scripts::Notifications::NotificationsCollection _notifications{PrefsKeysEnum::TestNotificationId};
};
