#pragma once

#include <optional>

#include "engine/scene/Component.h"
#include "framework/values/BigValue.h"

class Text;

// An amount in the world that counts up or down to each new value, and may follow whoever carries it.
class CargoLabel : public Component {
    REFLECTED(CargoLabel);

    bool OnlyShows() const override { return true; }

    static constexpr float SmoothTime = 0.75f;

    static BigValue Lerp(BigValue from, BigValue to, float t);

    void SetActive(bool active) { Node().SetActive(active); }
    // A text shows at once; an amount is counted to.
    void SetText(std::string_view text);
    void SetText(BigValue amount);
    // Shows the label only with a target and `autoActivate`, and hides it otherwise.
    void SetTarget(Ref<SceneObject> target, Vector3 offset = {}, bool autoActivate = true);
    void Reset() { _currentCargo = _targetCargo = 0; }
    // For a label that was shown again after this frame's count: a count that nobody could read writes its amount now,
    // so that the first frame it is seen in shows where it is.
    void ShowCount();

private:
    void LateUpdate() override;
    // A count that rested takes up where its time has come to, as if it had counted on unseen.
    void OnRestingChanged() override;
    // Once its count has ended, and it stood where it follows for a frame: until it counts or has to move again.
    void FallAsleep();
    bool MayBeRead() const;
    void Write();

    Ref<Text> _label;
    bool _followTarget = false;
    // What is hidden while the amount is nothing.
    Ref<SceneObject> _hiddenWhileEmpty;

    Ref<SceneObject> _target;
    Vector3 _offset;
    BigValue _currentCargo;
    BigValue _targetCargo;
    float _timer = 0;
    // The game time that its resting, or the count it was given while resting, began at.
    double _restingSince = 0;
    // What the label shows, once it showed an amount.
    std::optional<BigValue> _shownCargo;
    // Its placement where it last followed its target.
    unsigned _followedAt = 0;
};
