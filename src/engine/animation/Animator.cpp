/*
 * Picks clips by testing named numbers against a list of states. A changed parameter only marks
 * that a choice is due, and the next Advance makes it before the base class moves time on. A
 * trigger plays its clip at once and holds choices back until that clip's end event.
 */
#include "engine/animation/Animator.h"

#include "engine/core/reflection/Describe.h"

DESCRIBE(Animator::State) {
    type.Field("clip", &State::clip)
        .Field("when", &State::when)
        .Field("trigger", &State::trigger)
        .Field("speed", &State::speed)
        .Field("fade", &State::fade);
}
DESCRIBE(Animator) { type.Base<AnimationPlayer>().Field("states", &Animator::_states, Field::Children); }

// "!Speed>0.1" becomes negated, parameter "Speed", comparison '>' and value 0.1. Without a sign
// the whole rest is the parameter, which holds when it is not 0.
Animator::Condition Animator::Condition::FromScalar(const Scalar& text) {
    Condition condition{.text = ScalarToText(text)};
    condition.negated = condition.text.starts_with('!');
    const std::string rest = condition.text.substr(condition.negated);
    const std::size_t sign = rest.find_first_of("<>=");
    condition.parameter = rest.substr(0, sign);
    if (sign != rest.npos) {
        condition.comparison = rest[sign];
        condition.value = static_cast<float>(ScalarToReal(rest.substr(sign + 1)));
    }
    return condition;
}

bool Animator::Condition::HoldsFor(float number) const {
    switch (comparison) {
        case '<': return (number < value) != negated;
        case '>': return (number > value) != negated;
        case '=': return (number == value) != negated;
        default: return (number != 0) != negated;
    }
}

float Animator::GetFloat(std::string_view name) const {
    const auto found = _parameters.find(name);
    return found == _parameters.end() ? 0 : found->second;
}

void Animator::SetFloat(std::string_view name, float value) {
    const auto found = _parameters.find(name);
    if (found == _parameters.end()) {
        // A new name asks for a choice even at 0, because a state's speed parameter counts once it
        // exists.
        _parameters.emplace(name, value);
    } else if (std::exchange(found->second, value) == value) {
        return;
    }
    _mustChoose = true;
}

void Animator::SetTrigger(std::string_view name) {
    const auto state = std::ranges::find(_states, name, &State::trigger);
    if (state == _states.end()) throw DataError(ToString() + " has no trigger " + std::string(name));
    const Ref<AnimationState> played = Play(state->clip, state->fade);
    // Play lets a clip that is still showing go on, hence the rewind. The end event must follow
    // Play, which drops all of them.
    played->SetTime(0);
    played->SetEndEvent([this] { _triggered = false; });
    // Makes the next Choose call Play even for the state chosen before the trigger.
    _chosen = nullptr;
    _triggered = _mustChoose = true;
}

void Animator::Advance(float seconds) {
    if (_mustChoose && !_triggered) Choose();
    AnimationPlayer::Advance(seconds);
}

void Animator::Choose() {
    _mustChoose = false;
    const auto holds = [this](const Condition& condition) { return condition.HoldsFor(GetFloat(condition.parameter)); };
    // The first match wins, and a state without conditions always matches, so it hides those after
    // it.
    const auto state = std::ranges::find_if(
        _states, [&](const State& each) { return each.trigger.empty() && std::ranges::all_of(each.when, holds); });
    if (state == _states.end()) return;

    if (std::exchange(_chosen, &*state) != &*state) Play(state->clip, state->fade);
    Current()->SetSpeed(_parameters.contains(state->speed) ? GetFloat(state->speed) : 1);
}
