#pragma once

#include <optional>

#include "world/biome/BiomeCategoryEnum.h"
#include "world/elements/LurvanElementView.h"
#include "world/floaters/GenericFloater.h"

class AssemblyUnit;
class CargoLabel;
class DanceStageHandPointer;
class DanceStageTimer;
class DanceStageVisuals;
class DanceStageVisualsAnimation;
class LeveledProps;
class ParticleSystem;
class SpriteRenderer;
class StageDancerView;
class UnlockDanceStageButton;
struct StageLook;

// A line as the player sees it: an empty plot, then one for sale, then a stage with a dancer, guests and takings.
// While it is off screen its canvases are off and it skips what only shows.
class DanceStageView : public LurvanElementView, public IUnlockableView {
    REFLECTED(DanceStageView);

    // Binding, after the manager's model has been set.
    void Initialize(bool rightVariant, const StageLook& look);
    void InitDancer();
    void SetTableNumberIcon(const Sprite& icon);
    void SetManagerActive(bool active) override;

    // Unlocking
    void SetRank(int currentRank, int unlockRank);
    void SetLockStatus(LockStatus status) override;
    void SetSoftUnlockCost(BigValue cost) override;
    void SetIsPlayerEnableToUnlockSoft(bool isUnlockPossible) override;
    void SetUnlockWait(std::optional<TimeSpan> wait);
    void TriggerUnlockTap();

    // Dancing
    void SetLevel(int level);
    void SetProductionSpeed(float assemblySpeed);
    void SetProductionProgress(TimeSpan timeLeft);
    void SetAssemblyProgress(const AssemblyUnit& unit);
    // Seen and open: only then do the progress and the timer show anything.
    bool IsOnShow() const { return IsRendererVisible() && _lockStatus == LockStatus::Unlocked; }
    void SetProductionOngoing(bool ongoing);
    // A tap while the dance is on cannot start another: the ring of its progress jumps, to say it was heard.
    void AnswerTapDuringDance();
    void SetLineBooster(bool boosterIsActive);
    void SetGlobalBooster(bool boosterIsActive) { _booster->SetActive(boosterIsActive); }

    // Takings. `trayfuls` is their share of what one waiter can carry.
    void SetVault(BigValue value, float trayfuls);
    void SellUnit(BigValue sellValue, bool isCritical);
    Vector3 CashParticlePosition() const { return _cashParticlePosition->Position(); }

    void Reset();
    void SetIsRendererVisible(bool visible) override;

    BiomeCategoryEnum BiomeType = BiomeCategoryEnum::Basic;

private:
    void OnEnable() override;
    void OnDisable() override;

    DanceStageVisuals& Visuals() const;
    void RefreshLockStatus();
    void RefreshDancer();

    Ref<SceneObject> _lockedContent, _nextLineToUnlockContent, _unlockedContent;
    Ref<DanceStageVisualsAnimation> _buildingVisualsAnimation;
    Ref<UnlockDanceStageButton> _unlockDanceStageButton;
    Ref<DanceStageHandPointer> _danceStageHandPointer;
    Ref<DanceStageTimer> _danceTimer;
    Ref<CargoLabel> _vaultValueText;
    Ref<LeveledProps> _takings;
    Ref<Image> _tableNumberImage;
    Ref<SpriteRenderer> _tableNumberLockedSprite;
    Ref<SceneObject> _booster;
    Ref<SceneObject> _sellUnitFloaterEmitPosition, _cashParticlePosition;
    Ref<ParticleSystem> _moneyParticle;
    // What stands on the aisle's side, whichever that is.
    std::vector<Ref<SceneObject>> _aisleSide;

    Ref<StageDancerView> _dancer;
    std::optional<GenericFloater> _sellUnitFloater;
    LockStatus _lockStatus = LockStatus::Locked;
    int _currentRank = 0;
    int _unlockRank = 0;
    bool _productionOngoing = false;
};
