/*
 * Enters the SDK's activity service and leaves it again, with the kept reference as the sign that
 * it is held.
 */
#include "store/purchases/ActivityHold.h"

#include "sdk/core/Core.h"
#include "sdk/core/activity/ActivityService.h"

void ActivityHold::Enter() {
    if (_activity || !(_activity = Core::GetService<Helvanta::IActivityService>())) return;
    _activity->Enter();
}

void ActivityHold::Exit() {
    // The member is emptied before the call, so a nested Exit does nothing.
    if (const Ref<Helvanta::IActivityService> activity = std::exchange(_activity, {})) activity->Exit();
}
