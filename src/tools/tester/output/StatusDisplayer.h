#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/async/Task.h"

class SceneObject;
class Text;

namespace Helvanta::TesterGUI {

// The panel's status line: a short text that starts in its own colour and fades to a pale white.
class StatusDisplayer : public Object {
public:
    explicit StatusDisplayer(SceneObject& document);
    ~StatusDisplayer() override { EndLife(); }

    void DisplayStatus(const std::string& message);
    // 0 just shown, 1 faded.
    float FadePhase() const { return _fadePhase; }
    bool IsFading() const { return _fading; }
    Text* Label() const { return _statusLabel.Get(); }

    static constexpr float TargetOpacity = 0.4f;
    static constexpr float FadeSpeed = 2;
    // Green at 9 is as it was tuned: it reads as a bright yellow-green once the fade starts.
    static constexpr Color StartColor{0, 9, 0.2f, 1};

private:
    Task<> Fade();
    void ApplyFade(float phase);

    Ref<Text> _statusLabel;
    float _fadePhase = 0;
    bool _fading = false;
};

}  // namespace Helvanta::TesterGUI
