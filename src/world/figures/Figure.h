#pragma once

#include "world/biome/BiomeComponent.h"

class AnimationPlayer;

// A pooled, animated person of some biome.
class Figure : public BiomeComponent {
    REFLECTED(Figure);

    // The template that it was taken from, and to whose pool it returns.
    void SetPrefab(Ref<SceneObject> prefab) { _prefab = std::move(prefab); }
    void ReturnToPool();

protected:
    AnimationPlayer& Player();

private:
    Ref<SceneObject> _prefab;
    Ref<AnimationPlayer> _player;
};
