/*
 * Drives what the player sees of one stage: its locked, for-sale and unlocked contents, the
 * dancer, the timer, the takings and the effects of a sale. The lock status, the two ranks and
 * whether a dance is on are kept in fields, and RefreshLockStatus and RefreshDancer work out from
 * them what shows, so a setter stores first and refreshes after. Work that matters only in view is
 * gated by IsRendererVisible or IsOnShow. OnEnable creates the floater and the subscriptions, and
 * OnDisable drops the floater and locks the view again for its next line.
 */
#include "world/stage/DanceStageView.h"

#include "economy/line/AssemblyUnit.h"
#include "engine/core/reflection/Describe.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/ObjectTweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "world/assets/AssetContainer.h"
#include "world/buildings/DanceStageVisuals.h"
#include "world/figures/StageDancerView.h"
#include "world/floaters/LurvanCurrencyFloater.h"
#include "world/input/RaycastDispatcher.h"
#include "world/props/CargoLabel.h"
#include "world/props/LeveledProps.h"
#include "world/region/ClubSight.h"
#include "world/stage/DanceStageHandPointer.h"
#include "world/stage/DanceStageTimer.h"
#include "world/stage/StagePodiumLine.h"
#include "world/stage/UnlockDanceStageButton.h"

namespace {
// In dances a second: slower ones get a countdown.
constexpr float TimerActivationThreshold = 0.05f;
}  // namespace

DESCRIBE(DanceStageView) {
    using Self = DanceStageView;
    type.Base<LurvanElementView>()
        .Field("BiomeType", &Self::BiomeType)
        .Field("lockedContent", &Self::_lockedContent)
        .Field("nextLineToUnlockContent", &Self::_nextLineToUnlockContent)
        .Field("unlockedContent", &Self::_unlockedContent)
        .Field("buildingVisualsAnimation", &Self::_buildingVisualsAnimation)
        .Field("_unlockDanceStageButton", &Self::_unlockDanceStageButton)
        .Field("danceStageHandPointer", &Self::_danceStageHandPointer)
        .Field("danceTimer", &Self::_danceTimer)
        .Field("vaultValueText", &Self::_vaultValueText)
        .Field("takings", &Self::_takings)
        .Field("tableNumberImage", &Self::_tableNumberImage)
        .Field("tableNumberLockedSprite", &Self::_tableNumberLockedSprite)
        .Field("booster", &Self::_booster)
        .Field("sellUnitFloaterEmitPosition", &Self::_sellUnitFloaterEmitPosition)
        .Field("cashParticlePosition", &Self::_cashParticlePosition)
        .Field("moneyParticle", &Self::_moneyParticle)
        .Field("aisleSide", &Self::_aisleSide);
}

void DanceStageView::OnEnable() {
    // SellUnit uses this optional without a check, so it has to be filled before a sale comes in
    // and holds only until OnDisable.
    _sellUnitFloater.emplace(&Node(), AssetContainer::GetAssetByComponentType<LurvanCurrencyFloater>());
    // Applies the current flag once more, so that the canvases and the takings' count agree with
    // it from the start.
    SetIsRendererVisible(IsRendererVisible());
    // A club that comes into sight wakes all that only shows in it, the count of a stage still out of view too.
    if (ClubSight* sight = ClubSight::Of(Node())) {
        _disposable += sight->ShowsChanged().Subscribe([this](bool shows) {
            if (shows && !IsRendererVisible()) _vaultValueText->SetResting(true);
        });
    }
    _disposable +=
        _unlockDanceStageButton->GetRaycastDispatcher().DispatchRaycastAction.Subscribe([this] { TriggerUnlockTap(); });
    // The timer is away while the visuals animate. Afterwards it first takes the position of the
    // dancer's parent, then shows, so it does not appear at the old place.
    _disposable += Visuals().OnVisualsAnimationStarted.Subscribe([this] { _danceTimer->Hide(); });
    _disposable += Visuals().OnVisualsAnimationFinished.Subscribe([this] {
        _danceTimer->UpdatePosition(_managerModelParent->Position());
        _danceTimer->Show();
    });
    LurvanElementView::OnEnable();
}

void DanceStageView::OnDisable() {
    LurvanElementView::OnDisable();
    _sellUnitFloater.reset();
    if (_buildingVisualsAnimation) _buildingVisualsAnimation->Disable();
    // The next line to use this view must not be taken for one that was just bought.
    _lockStatus = LockStatus::Locked;
}

DanceStageVisuals& DanceStageView::Visuals() const { return _buildingVisualsAnimation->Visuals(); }

void DanceStageView::Initialize(bool rightVariant, const StageLook& look) {
    Visuals().SetVariant(rightVariant);
    Visuals().SetLook(look);
    for (const Ref<SceneObject>& object : _aisleSide) {
        const Vector3 position = object->LocalPosition();
        // Only the sign comes from the variant: a z of 1.5 or -1.5 becomes -1.5 on the right and
        // 1.5 on the left. Running this again on a reused view therefore does not flip the objects
        // back, as a plain negation would.
        object->SetLocalPosition({position.x, position.y, std::copysign(position.z, rightVariant ? -1.0f : 1.0f)});
    }
    _vaultValueText->Reset();
}

void DanceStageView::InitDancer() {
    Visuals().SetDancer(_managerModelParent);
    // The search may find no dancer, which is why the code that uses _dancer checks it first.
    _dancer = _managerModelParent->GetComponentInChildren<StageDancerView>(true);
}

void DanceStageView::SetTableNumberIcon(const Sprite& icon) {
    _tableNumberLockedSprite->SetSprite(icon);
    _tableNumberImage->SetSprite(icon);
}

// The dancer is there whether hired or not; once hired, a tap on the dancer opens the stage's window, and the stage
// itself still takes its taps.
void DanceStageView::SetManagerActive(bool active) {
    AnnounceManager(active);
    _danceStageHandPointer->IsManager(active);
    // Hiring takes the outline off at once. Without a manager the outline is left as it is here,
    // and RefreshDancer decides on it.
    if (_dancer && active) _dancer->SetOutline(false);
}

void DanceStageView::SetRank(int currentRank, int unlockRank) {
    _currentRank = currentRank;
    _unlockRank = unlockRank;
    RefreshLockStatus();
}

void DanceStageView::SetLockStatus(LockStatus status) {
    _lockStatus = status;
    RefreshLockStatus();
    // Comes after the contents have been switched, because RefreshDancer passes over a dancer that
    // is not active in the hierarchy.
    RefreshDancer();
}

// A stage for sale shows the locked content and the sale content together. The rank holds back
// only the locked content: with an unlock rank of 3, a company at rank 2 does not see it, and at
// rank 3 it shows while the status is Locked or UnlockPossible.
void DanceStageView::RefreshLockStatus() {
    const bool forSale = _lockStatus == LockStatus::UnlockPossible;
    _lockedContent->SetActive(_currentRank >= _unlockRank && (forSale || _lockStatus == LockStatus::Locked));
    _nextLineToUnlockContent->SetActive(forSale);
    _unlockedContent->SetActive(_lockStatus == LockStatus::Unlocked);
    _buildingVisualsAnimation->RefreshLockStatus(_lockStatus);
}

void DanceStageView::SetSoftUnlockCost(BigValue cost) { _unlockDanceStageButton->SetCostLabel(cost); }

// One flag sets both the look of the sign and its dispatcher's active value, so the two cannot
// drift apart.
void DanceStageView::SetIsPlayerEnableToUnlockSoft(bool isUnlockPossible) {
    _unlockDanceStageButton->SetVisuals(isUnlockPossible);
    _unlockDanceStageButton->GetRaycastDispatcher().active.SetValue(isUnlockPossible);
}

void DanceStageView::SetUnlockWait(std::optional<TimeSpan> wait) { _unlockDanceStageButton->SetWait(wait); }

void DanceStageView::TriggerUnlockTap() {
    UnlockTap();
    // The flag is read after UnlockTap, so a dance that the purchase itself sets going already
    // counts, and the pointer is then not told.
    if (!_productionOngoing) _danceStageHandPointer->UnlockTap();
}

void DanceStageView::SetLevel(int level) {
    ShowLevel(level);
    _buildingVisualsAnimation->SetLevel(level);
}

void DanceStageView::SetProductionSpeed(float assemblySpeed) {
    // A speed of 0.04 is one dance in 25 seconds and gets the countdown; at 0.05, one in 20
    // seconds, the comparison already fails and there is none.
    _danceTimer->ToggleActiveState(assemblySpeed < TimerActivationThreshold);
}

void DanceStageView::SetProductionProgress(TimeSpan timeLeft) {
    if (IsOnShow()) _danceTimer->SetTimer(timeLeft);
}

void DanceStageView::SetAssemblyProgress(const AssemblyUnit& unit) {
    if (!IsOnShow()) return;
    // The visuals may have no podium line, and then the progress is dropped.
    if (const Ref<StagePodiumLine>& podium = Visuals().GetStagePodiumLine()) podium->SetProgress(unit.Progress);
}

void DanceStageView::SetProductionOngoing(bool ongoing) {
    using Animation = StageClientView::StageClientAnimation;
    // Stored before RefreshDancer, which reads it for both the animation and the outline.
    _productionOngoing = ongoing;
    RefreshDancer();
    Visuals().AnimateClients(ongoing ? Animation::Clap : Animation::Davo);
    _danceStageHandPointer->Setup(ongoing);
}

void DanceStageView::AnswerTapDuringDance() {
    constexpr Vector3 Jump{0.12f, 0.4f, 0.12f};
    constexpr float JumpSeconds = 0.45f;
    constexpr int JumpVibrato = 4;
    const Ref<StagePodiumLine>& podium = Visuals().GetStagePodiumLine();
    // Without a podium, or out of view, there is nothing to jump and the tap goes unanswered here.
    if (!IsOnShow() || !podium) return;
    // Complete, so that taps in a row never add up to a larger ring.
    ObjectTweens::Kill(*podium, true);
    ObjectTweens::PunchScale(*podium, Jump, JumpSeconds, JumpVibrato);
}

void DanceStageView::RefreshDancer() {
    if (!_dancer || !_dancer->Node().ActiveInHierarchy()) return;
    _dancer->PlayAnimation(_productionOngoing);
    // The outline marks a dancer who waits for a tap: no manager hired and no dance on. Either one
    // of them takes it off.
    _dancer->SetOutline(!ManagerActive() && !_productionOngoing);
}

void DanceStageView::SetLineBooster(bool boosterIsActive) { Visuals().ToggleBoostEffect(boosterIsActive); }

void DanceStageView::SetVault(BigValue value, float trayfuls) {
    _vaultValueText->SetText(value);
    _takings->SetProgress(trayfuls);
}

void DanceStageView::SellUnit(BigValue sellValue, bool isCritical) {
    // A sale out of view is not made up for later. The takings are not touched here, they come
    // through SetVault.
    if (!IsRendererVisible()) return;
    _sellUnitFloater->Emit({_sellUnitFloaterEmitPosition->Position(), sellValue, isCritical});
    _moneyParticle->Play();
}

// Clears the count and the visuals only; the lock status, the ranks and the dance flag stay until
// their setters are called.
void DanceStageView::Reset() {
    _vaultValueText->Reset();
    _buildingVisualsAnimation->Reset();
}

void DanceStageView::SetIsRendererVisible(bool visible) {
    LurvanElementView::SetIsRendererVisible(visible);
    for (const Ref<Canvas>& canvas : _worldSpaceCanvas) {
        if (canvas) canvas->SetEnabled(visible);
    }
    // Nobody reads the takings' count out of view: it rests, and takes up where its time has come to.
    _vaultValueText->SetResting(!visible);
    // Sighted after this frame's updates, and drawn before the next: the count must not show where it was when the
    // stage went out of sight.
    if (visible) _vaultValueText->ShowCount();
}
