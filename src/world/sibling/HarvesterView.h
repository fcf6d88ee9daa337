#pragma once

#include <functional>
#include <vector>

#include "engine/core/Spline.h"
#include "engine/core/async/Task.h"
#include "engine/render/Material.h"
#include "engine/scene/Component.h"

class Drawable;
class PlantView;

namespace MarrokScripts::View {

class AProgressAnimation;

// A vehicle that drives along its path over a field of plants. Set up once per field, it learns where along the path
// and in which direction it passes each plant; then a progress from 0 to 1 moves it, its moving parts, and the
// harvest: a plant is cut once the vehicle's front has passed it and grows back over the last tenth of a pass. The
// plants show that through their fill, so each keeps its own draw state and is not merged with the others.
class HarvesterView : public Component {
    REFLECTED(HarvesterView);

    void SetPath(Spline path) { _path = std::move(path); }
    void SetCropsToHarvest(const Ref<SceneObject>& cropsParent, const Ref<SceneObject>& fieldContentParent,
                           std::function<void()> setupFinishedCallback);
    void SetupEditor(const Ref<SceneObject>& fieldRoot, const Ref<SceneObject>& fieldContentParent);
    void Setup(const Ref<SceneObject>& fieldRoot, const Ref<SceneObject>& fieldContentParent,
               std::function<void()> setupFinishedCallback);
    // Needs a set-up field.
    void SetProgress(float normalizedProgress);
    void PopulateReferencesEditor();

    bool IsSetUp() const { return _setUp; }
    // What the plants' look follows: the progress, and how far the cut plants have grown back.
    float HarvestProgress() const { return _progress; }
    float GrowProgress() const { return _growProgress; }
    const std::vector<Material>& FieldHarvestingMaterials() const { return _fieldHarvestingMaterials; }
    float HarvestingCurveLength() const { return _harvestingCurveLength; }
    const Spline& Path() const { return _path; }

    float harvesterFrontToCenterLength = 10;
    std::vector<Ref<Drawable>> renderers;
    int marrokVehicleType = 0;
    std::vector<Ref<AProgressAnimation>> animations;

private:
    Task<> BatchField(Ref<SceneObject> root, std::function<void()> batchingFinishedCallback);
    void ShowHarvest() const;

    Spline _path;
    Ref<SceneObject> _fieldContentParent;
    std::vector<Ref<PlantView>> _plantViews;
    std::vector<Material> _fieldHarvestingMaterials;
    bool _setUp = false;
    float _harvestingCurveLength = 0;
    float _progress = 0;
    float _growProgress = 0;
};

}  // namespace MarrokScripts::View
