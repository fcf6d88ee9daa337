#pragma once

#include <vector>

#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

class ParticleSystem;

// Paints the particles of the ParticleSystem on its object as sprites in a canvas: confetti, sparkles, flying coins.
// That system needs no mesh, and counts in the canvas's units.
class ParticleImage : public Graphic {
    REFLECTED(ParticleImage);

    void Paint(Painter& painter) override;
    void CollectFaults(std::vector<std::string>& faults) override;

protected:
    void OnEnable() override;

private:
    // Without one, particles are slips of paper.
    Sprite _sprite;
    bool _additive = false;
    Ref<ParticleSystem> _system;
};
