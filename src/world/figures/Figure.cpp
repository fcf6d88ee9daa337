/*
 * Gives figures their way back to the pool and access to their animation player.
 */
#include "world/figures/Figure.h"

#include "engine/animation/AnimationPlayer.h"
#include "engine/core/reflection/Describe.h"
#include "framework/pools/ExtensionMethodsPoolManager.h"

DESCRIBE(Figure) { type.Base<BiomeComponent>(); }

void Figure::ReturnToPool() { ExtensionMethodsPoolManager::Recycle(this, _prefab); }

// Searched for on first use and then kept; the figure must have a player below it.
AnimationPlayer& Figure::Player() {
    if (!_player) _player = GetComponentInChildren<AnimationPlayer>(true);
    return *_player;
}
