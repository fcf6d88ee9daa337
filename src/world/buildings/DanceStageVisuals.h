#pragma once

#include "engine/core/rx/Event.h"
#include "world/buildings/BuildingVisualsAnimation.h"
#include "world/buildings/FactoryBuildingVisuals.h"
#include "world/buildings/StageLook.h"
#include "world/figures/StageClientView.h"

class DanceStageAnchors;
class StagePodiumLine;

// A stage's building, with a fresh crowd round each new model and the dancer on top of it.
class DanceStageVisuals : public FactoryBuildingVisuals {
    REFLECTED(DanceStageVisuals);

    using StageClientAnimation = StageClientView::StageClientAnimation;

    // These hold for later models too. The dancer is only moved about.
    void SetDancer(Ref<SceneObject> dancer) { _dancer = std::move(dancer); }
    void SetLook(const StageLook& look) { _look = look; }
    void AnimateClients(StageClientAnimation type);
    void ToggleBoostEffect(bool active);

    // Empty while no model stands ready.
    const Ref<StagePodiumLine>& GetStagePodiumLine() const { return _stagePodiumLine; }
    Ref<SceneObject> GetCashTableTransform() const;

    Event<> OnVisualsAnimationStarted;
    Event<> OnVisualsAnimationFinished;

private:
    void Clear() override;
    void Hide(const TweenSequence& sequence) override;
    void Reveal(const TweenSequence& sequence) override;
    void OnBuildStarted(bool animated) override;
    void OnBuildFinished(bool animated) override;

    Ref<DanceStageAnchors> Anchors() const;
    void PaintBuilding() const;
    void SetClients();
    void SetDancerPosition();

    BiomeCategoryEnum _biomeCategory = BiomeCategoryEnum::Basic;

    Ref<SceneObject> _dancer;
    Ref<StagePodiumLine> _stagePodiumLine;
    std::vector<Ref<StageClientView>> _clients;
    StageClientAnimation _clientCurrentAnimationType = StageClientAnimation::Davo;
    StageLook _look;
    bool _isBoostActive = false;
};

class DanceStageVisualsAnimation : public BuildingVisualsAnimation {
    REFLECTED(DanceStageVisualsAnimation);

    DanceStageVisuals& Visuals() const { return dynamic_cast<DanceStageVisuals&>(*_buildingVisuals); }
};
