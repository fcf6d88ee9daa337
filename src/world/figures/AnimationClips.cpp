/*
 * Shuffles a list of clips once and then plays it round and round, each clip's end event starting
 * the next.
 */
#include "world/figures/AnimationClips.h"

#include "engine/animation/AnimationPlayer.h"
#include "engine/core/Random.h"
#include "engine/core/reflection/Describe.h"

DESCRIBE(AnimationClips) { type.Base<Object>().Field("Clips", &AnimationClips::Clips); }

void ClipCycle::Shuffle(std::vector<Asset<AnimationClip>> clips) {
    _clips = std::move(clips);
    // The list came by value, so a shared one keeps its order.
    Random::Shuffle(_clips);
    _next = 0;
}

void ClipCycle::PlayNext(AnimationPlayer& player, float fadeSeconds) {
    // Also keeps the modulo below from dividing by zero.
    if (_clips.empty()) return;
    const Ref<AnimationState> state = player.Play(_clips[_next], fadeSeconds);
    _next = (_next + 1) % _clips.size();
    state->SetSpeed(1);
    _fadeSeconds = fadeSeconds;
    state->SetEndEvent([this, &player] { PlayNext(player, _fadeSeconds); });
}
