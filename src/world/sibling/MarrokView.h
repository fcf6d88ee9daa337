/*
 * Presents a line of the sibling layer to the player and reports unlock taps back. A mediator
 * pushes rank, level, speed, takings and progress in through IMarrokView, while cost and lock
 * status arrive through IUnlockableView. Taps leave the other way, as the two events. The stored
 * lock status also feeds IsOnShow, which the mediator asks before it hands over any assembly
 * progress.
 */
#pragma once

#include <optional>
#include <vector>

#include "economy/elements/IUnlockable.h"
#include "economy/systems/IAssemblyViewId.h"
#include "engine/core/Time.h"
#include "framework/values/BigValue.h"
#include "world/elements/AssemblyInteractableView.h"
#include "world/elements/ElementContracts.h"
#include "world/floaters/GenericFloater.h"

class AssemblyUnit;
class Image;
class PlantsVisuals;
class Sprite;
class TableMoney;
class Text;

namespace MarrokScripts::View {

class BuildingVisualsAnimation;
class HarvesterView;
class StagePodiumLine;

// What the sibling layer's line mediator tells its view.
class IMarrokView {
public:
    virtual ~IMarrokView() = default;

    // The mediator passes the company's prestige level and the line's UnlockPrestige, and binds a
    // line only once the first has reached the second. A level of 2 against an unlock rank of 3
    // therefore does not arrive from there.
    virtual void SetRank(int currentRank, int unlockRank) = 0;
    virtual void SetLevel(int level) = 0;
    virtual void SetProductionSpeed(float speed) = 0;
    // Offered every frame while the line is unlocked, so an implementation has to bear repeated
    // calls with nearly the same time.
    virtual void SetProductionProgress(TimeSpan timeLeft) = 0;
    virtual void SetVault(BigValue value) = 0;
    virtual void SetAssemblyProgress(const AssemblyUnit& unit) = 0;
    virtual void SetProductionOngoing(bool ongoing) = 0;
    virtual void Reset() = 0;
    virtual void SellUnit(BigValue value, bool isCritical) = 0;
    virtual void SetVehicle(const Ref<HarvesterView>& vehicle) = 0;
    // The plant is null when the production type's visuals carry none.
    virtual void SetPlant(const Ref<PlantsVisuals>& plant, bool allowBatching) = 0;
    virtual void SetVariant(bool rightVariant) = 0;
    virtual void SetIcon(const Sprite& icon) = 0;
};

// A line of the sibling layer: a building that steps up with the line's level, icons of its production type, a vault
// label, a countdown, a podium strip, cash piles on a table, and a plain unlock button.
class MarrokView : public AssemblyInteractableView, public IMarrokView, public IUnlockableView {
    REFLECTED(MarrokView);

    // Speeds below this get a countdown.
    static constexpr float TimerActivationThreshold = 0.1f;

    bool Initialized() const { return _initialized; }

    void SetRank(int currentRank, int unlockRank) override;
    void SetLevel(int level) override;
    void SetProductionSpeed(float speed) override;
    void SetProductionProgress(TimeSpan timeLeft) override;
    void SetVault(BigValue value) override;
    void SetAssemblyProgress(const AssemblyUnit& unit) override;
    void SetProductionOngoing(bool ongoing) override;
    void Reset() override;
    void SellUnit(BigValue value, bool isCritical) override;
    void SetVehicle(const Ref<HarvesterView>&) override {}
    void SetPlant(const Ref<PlantsVisuals>& plant, bool allowBatching) override;
    // Not part of IMarrokView, so the mediator needs the concrete view to call it. It does so for
    // a production type that has no visuals.
    void SetupFinishedCallback();
    void SetVariant(bool rightVariant) override;
    void SetIcon(const Sprite& icon) override;
    void TriggerUnlockTap();

    void SetSoftUnlockCost(BigValue cost) override;
    void SetLockStatus(LockStatus status) override;
    void SetIsPlayerEnableToUnlockSoft(bool isUnlockPossible) override;

    const AssemblyElementId& AssemblyId() const { return _assemblyId; }
    void SetAssemblyId(const AssemblyElementId& id) { _assemblyId = id; }
    const Ref<SceneObject>& CameraTarget() const { return _cameraTarget; }
    Vector3 CashParticlePosition() const;
    LockStatus GetLockStatus() const { return _lockStatus; }
    // Both conditions must hold: an unlocked line whose renderer is not visible gets no podium
    // progress, and neither does a visible line that is still locked.
    bool IsOnShow() const { return IsRendererVisible() && _lockStatus == LockStatus::Unlocked; }

    Event<> SpeedUpUnlockTap;
    Event<> UnlockHardCurrencyTap;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void RefreshLockStatus();
    Ref<TableMoney> VariantTable() const;

    std::vector<Ref<Image>> _iconImages;
    Ref<Text> _vaultValueText;
    Ref<SceneObject> _cameraTarget;
    Ref<SceneObject> _lockedContent, _nextLineToUnlockContent, _unlockedContent;
    Ref<BuildingVisualsAnimation> _buildingVisualsAnimation;
    Ref<SceneObject> _sellUnitFloaterEmitPosition;
    Ref<Text> _timerText;
    Ref<SceneObject> _timer;
    Color _timerPausedColor{0.76f, 0.71f, 1, 1};
    Color _timerPlayingColor;
    Ref<SceneObject> _cashParticlePosition;
    Ref<Button> _unlockSoftButton;
    Ref<Text> _unlockSoftButtonLabel;
    std::vector<Ref<Canvas>> _canvases;
    // Keeps its value when a production type has no visuals, because the mediator then skips
    // SetVariant.
    bool _rightVariant = false;
    Ref<TableMoney> _tableMoneyRight, _tableMoneyLeft;

    TimeSpan _visibleTimeSpan;
    // Empty until a floater is put in, so test it before use.
    std::optional<GenericFloater> _sellUnitFloater;
    Ref<StagePodiumLine> _visualStagePodiumLine;
    AssemblyElementId _assemblyId;
    // Starting as Locked keeps IsOnShow false until Unlocked has been stored here.
    LockStatus _lockStatus = LockStatus::Locked;
    int _currentRank = 0;
    int _unlockRank = 0;
    bool _initialized = false;
    DisposableGroup _group;
};

}  // namespace MarrokScripts::View
