#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimationPlayer.h"

// A player that picks its clip by named parameters: it plays the first of its <State>s whose conditions hold.
class Animator : public AnimationPlayer {
    REFLECTED(Animator);

    // Parameters are all numbers, and 0 until set.
    float GetFloat(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    void SetInteger(std::string_view name, int value) { SetFloat(name, static_cast<float>(value)); }
    void SetBool(std::string_view name, bool value) { SetFloat(name, value ? 1 : 0); }
    // Plays the state with that trigger once through. Throws DataError if there is none.
    void SetTrigger(std::string_view name);

    // A named part of the figure, such as "RightHand", or none.
    Ref<SceneObject> GetBone(std::string_view name) const { return Node().FindDescendant(name); }

    Animator() : AnimationPlayer(true) {}

protected:
    void Advance(float seconds) override;

private:
    // "idle", "Speed>0.1" or "random=3"; a leading "!" turns it round.
    struct Condition {
        Scalar ToScalar() const { return text; }
        static Condition FromScalar(const Scalar& text);
        bool HoldsFor(float number) const;

        std::string text, parameter;
        bool negated = false;
        char comparison = 0;
        float value = 0;
    };
    struct State {
        REFLECTED_RECORD(State);
        Asset<AnimationClip> clip;
        std::vector<Condition> when;
        std::string trigger;
        // The parameter that is its speed, once that is set.
        std::string speed;
        float fade = 0.2f;
    };

    void Choose();

    std::vector<State> _states;
    std::map<std::string, float, std::less<>> _parameters;
    const State* _chosen = nullptr;
    bool _mustChoose = true;
    bool _triggered = false;
};
