#pragma once

#include <vector>

#include "engine/scene/Component.h"

namespace MarrokScripts::View {

class BuildingVisualsAnimation;
class HarvesterView;

// Plays a field line of the sibling layer by itself, for the scene that shows the layer: the harvester drives its
// passes over the crops, and each building stands at its own step of the levels.
class FieldLineShowcase : public Component {
    REFLECTED(FieldLineShowcase);

    Ref<HarvesterView> harvester;
    Ref<SceneObject> crops;
    // Shown at levels 1, 2, 3, ...
    std::vector<Ref<BuildingVisualsAnimation>> buildings;
    float passSeconds = 12;
    // Where the first frame begins the pass.
    float startProgress = 0;

protected:
    void Start() override;
    void Update() override;

private:
    float _progress = 0;
};

}  // namespace MarrokScripts::View
