/*
 * Moves a vehicle along a path and shows each plant as standing, cut or growing back by how far
 * the vehicle has come. Setup notes on each plant the share of the path at which it is reached;
 * SetProgress then compares the current progress with those notes. The path must be in place
 * before Setup, because the plants are measured against it once and a later SetPath does not
 * measure them again.
 */
#include "world/sibling/HarvesterView.h"

#include "engine/core/reflection/Describe.h"
#include "engine/render/MeshRenderer.h"
#include "world/shop/FieldMarkers.h"
#include "world/sibling/ProgressAnimation.h"

namespace MarrokScripts::View {

namespace {

// Over the last tenth of a pass the cut plants grow back.
constexpr float GrowBackFrom = 0.9f;

// Plant and fruit may share a material, which is then listed once.
void AddOnce(std::vector<Material>& materials, const Material& material) {
    if (std::ranges::find(materials, material) == materials.end()) materials.push_back(material);
}

}  // namespace

DESCRIBE(HarvesterView) {
    using H = HarvesterView;
    type.Base<Component>()
        .Field("harvesterFrontToCenterLength", &H::harvesterFrontToCenterLength)
        .Field("renderers", &H::renderers)
        .Field("marrokVehicleType", &H::marrokVehicleType)
        .Field("animations", &H::animations)
        .Field("path", &H::_path);
}

void HarvesterView::SetCropsToHarvest(const Ref<SceneObject>& cropsParent, const Ref<SceneObject>& fieldContentParent,
                                      std::function<void()> setupFinishedCallback) {
    Setup(cropsParent, fieldContentParent, std::move(setupFinishedCallback));
}

void HarvesterView::SetupEditor(const Ref<SceneObject>& fieldRoot, const Ref<SceneObject>& fieldContentParent) {
    Setup(fieldRoot, fieldContentParent, {});
}

void HarvesterView::Setup(const Ref<SceneObject>& fieldRoot, const Ref<SceneObject>& fieldContentParent,
                          std::function<void()> setupFinishedCallback) {
    // The first call wins: a later one returns without running its callback, even if it names
    // another field.
    if (_setUp) return;
    _setUp = true;
    _fieldContentParent = fieldContentParent;
    _plantViews = fieldRoot->GetComponentsInChildren<PlantView>();
    // A field without plants still counts as set up, but its content is not activated and the
    // callback does not run.
    if (_plantViews.empty()) return;

    _harvestingCurveLength = _path.Length();
    const PlantView& first = *_plantViews.front();
    if (first.plantMeshFilter) AddOnce(_fieldHarvestingMaterials, first.plantMeshFilter->GetMaterial());
    if (first.shadowMeshFilter) _fieldHarvestingMaterials.push_back(first.shadowMeshFilter->GetMaterial());
    if (first.fruitMeshFilter) AddOnce(_fieldHarvestingMaterials, first.fruitMeshFilter->GetMaterial());

    for (const Ref<PlantView>& plant : _plantViews) {
        const float distance = _path.ClosestDistance(plant->Node().Position());
        // The front runs ahead of the centre, so a plant is reached early: on a curve of 100 with
        // a front length of 10, a plant at distance 40 gets 0.3. One nearer the start than the
        // front length gets a negative share and counts as cut from progress 0.
        plant->normalizedDistanceAlongCurve =
            _harvestingCurveLength > 0 ? (distance - harvesterFrontToCenterLength) / _harvestingCurveLength : 0;
        // Taken at the path point nearest the plant itself, without the front's offset.
        plant->harvesterDirection = _path.TangentAt(distance);
        // The whole field draws alike: every plant takes the first one's look.
        if (plant->plantMeshFilter && first.plantMeshFilter)
            plant->plantMeshFilter->SetMaterial(first.plantMeshFilter->GetMaterial());
        if (plant->shadowMeshFilter && first.shadowMeshFilter)
            plant->shadowMeshFilter->SetMaterial(first.shadowMeshFilter->GetMaterial());
        if (plant->fruitMeshFilter && first.fruitMeshFilter)
            plant->fruitMeshFilter->SetMaterial(first.fruitMeshFilter->GetMaterial());
        BatchField(fieldRoot, setupFinishedCallback).Forget();
    }
}

// Takes its arguments by value because the coroutine runs on after its caller has returned.
Task<> HarvesterView::BatchField(Ref<SceneObject> root, std::function<void()> batchingFinishedCallback) {
    co_await NextFrame();
    // The content comes on a frame after setup, and the callback waits one more frame so that it
    // finds the content already active.
    if (_fieldContentParent) _fieldContentParent->SetActive(true);
    co_await NextFrame();
    if (batchingFinishedCallback) batchingFinishedCallback();
}

void HarvesterView::SetProgress(float normalizedProgress) {
    _progress = normalizedProgress;
    // A progress of 0.95 gives 0.5; anything up to 0.9 gives 0.
    _growProgress = normalizedProgress > GrowBackFrom ? (normalizedProgress - GrowBackFrom) / (1 - GrowBackFrom) : 0;
    if (_path.Length() > 0) {
        Node().SetPosition(_path.PositionAtRatio(normalizedProgress));
        const Vector3 tangent = _path.TangentAtRatio(normalizedProgress);
        // Without a tangent there is no direction to face, so the last rotation stays.
        if (glm::length(tangent) > 0) Node().SetRotation(Math::LookRotation(tangent));
    }
    // Must follow the two assignments above, since the plants read both values.
    ShowHarvest();
    // The vehicle can be placed on its path before setup, but its moving parts wait for it.
    if (!_setUp) return;
    for (const Ref<AProgressAnimation>& animation : animations) {
        // An animation that is switched off is passed over and catches up at the first call after
        // it is enabled.
        if (animation && animation->IsActiveAndEnabled()) animation->SetProgressInternal(normalizedProgress);
    }
}

void HarvesterView::ShowHarvest() const {
    for (const Ref<PlantView>& plant : _plantViews) {
        if (!plant) continue;
        // A plant at 0.3 still stands at progress 0.3, is gone at 0.5, is half grown at 0.95 and
        // full at 1. The next pass therefore starts from a full field without a jump.
        const bool cut = _progress > plant->normalizedDistanceAlongCurve;
        const float shown = cut ? _growProgress : 1;
        // The shadow part is not included, so cutting a plant leaves its shadow's fill alone.
        for (const Ref<MeshRenderer>& part : {plant->plantMeshFilter, plant->fruitMeshFilter}) {
            if (part) part->SetFill(shown);
        }
    }
}

void HarvesterView::PopulateReferencesEditor() {
    // Replaces both lists with what the hierarchy holds now, so it has to run again after parts
    // are added or removed.
    renderers = GetComponentsInChildren<Drawable>(true);
    animations = GetComponentsInChildren<AProgressAnimation>(true);
}

}  // namespace MarrokScripts::View
