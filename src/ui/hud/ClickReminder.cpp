/*
 * Keeps whether to remind apart from whether the component is enabled, and works out the images
 * from both in ShowImages, so hiding the button does not lose the reminder. A tap on the button
 * ends it, and a long enough pause starts it again.
 */
#include "ui/hud/ClickReminder.h"

#include "engine/core/reflection/Describe.h"
#include "engine/ui/Image.h"
#include "engine/ui/controls/Button.h"

DESCRIBE(ClickReminder) {
    type.Base<Component>()
        .Field("reminderImages", &ClickReminder::_reminderImages)
        .Field("buttonToObserve", &ClickReminder::_buttonToObserve);
}

void ClickReminder::SetImagesActive(bool active) {
    _reminding = active;
    ShowImages();
}

void ClickReminder::ShowImages() {
    const bool shown = _reminding && IsActiveAndEnabled();
    for (const Ref<Image>& image : _reminderImages) {
        if (image) image->SetEnabled(shown);
    }
}

void ClickReminder::Awake() {
    SetImagesActive(true);
    _buttonToObserve->OnClick().Subscribe([this] { SetImagesActive(false); }).AddTo(*this);
}

void ClickReminder::OnApplicationPause(bool paused) {
    const DateTime now = DateTime::UtcNow();
    // Only the latest pause is remembered, and the test is strict: 21 minutes away lights the
    // images, 20 exactly does not.
    if (paused)
        _lastPauseTime = now;
    else if (_lastPauseTime && (now - *_lastPauseTime).TotalMinutes() > MinutesOfflineBetweenDisplay)
        SetImagesActive(true);
}
