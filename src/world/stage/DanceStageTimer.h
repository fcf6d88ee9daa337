#pragma once

#include "engine/core/DateTime.h"
#include "engine/scene/Component.h"

class Text;

// The countdown over a stage whose dance is too long to watch.
class DanceStageTimer : public Component {
    REFLECTED(DanceStageTimer);

    bool IsActive() const { return _isActive; }
    void ToggleActiveState(bool state);
    void SetTimer(TimeSpan timeLeft);
    // For while the building changes.
    void Hide();
    void Show();
    void UpdatePosition(Vector3 position) { Node().SetPosition(position + _positionOffset); }

private:
    Ref<Text> _timer;
    Vector3 _positionOffset{2, 0, 0};
    bool _isActive = false;
};
