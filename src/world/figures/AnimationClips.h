#pragma once

#include <vector>

#include "engine/core/Content.h"
#include "engine/core/Object.h"

class AnimationClip;
class AnimationPlayer;

// A list of clips that several figures share.
class AnimationClips : public Object {
    REFLECTED(AnimationClips);

    std::vector<Asset<AnimationClip>> Clips;
};

// Plays clips one after another without end, in an order of its own, so that no two figures move alike.
class ClipCycle {
public:
    void Shuffle(std::vector<Asset<AnimationClip>> clips);
    // The player must not outlive this.
    void PlayNext(AnimationPlayer& player, float fadeSeconds);

private:
    std::vector<Asset<AnimationClip>> _clips;
    std::size_t _next = 0;
    // Kept here rather than in each clip's end event, which then fits in the event itself without a block of memory.
    float _fadeSeconds = 0;
};
