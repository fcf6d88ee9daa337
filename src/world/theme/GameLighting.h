#pragma once

#include "engine/scene/Component.h"
#include "world/theme/LightingData.h"

class Light;
struct AssemblySiteSelectedGameEvent;

namespace ZizoVuru::GameLighting {

// Gives the scene the light of the club that is selected: the lamp at once, the ambient colours over a second.
class GameLighting : public Component {
    REFLECTED(GameLighting);

private:
    void Start() override;
    void ChangeAmbientLight(const AssemblySiteSelectedGameEvent& event);
    void Apply(const LightingData::TriLight& mood);

    std::vector<Asset<LightingData>> _data;
    // The one on its own object, unless given.
    Ref<Light> _directionalLight;
    Subscription _lightingTween;
};

}  // namespace ZizoVuru::GameLighting
