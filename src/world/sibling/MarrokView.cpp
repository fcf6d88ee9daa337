/*
 * Presents one assembly line of the sibling layer: its lock state, building, timer, vault money
 * and sale floaters. Setters push most values straight to the wired objects, while rank and lock
 * status are stored and applied together by RefreshLockStatus, so they can arrive in either order.
 * Wired parts are tested before use, so content may leave some out. Timer texts and podium
 * progress are dropped while the line is not on show.
 */
#include "world/sibling/MarrokView.h"

#include "economy/line/AssemblyUnit.h"
#include "engine/core/reflection/Describe.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "framework/extensions/TimeSpanExtensions.h"
#include "ui/localization/LocalizedLabel.h"
#include "world/assets/AssetContainer.h"
#include "world/buildings/FactoryBuildingVisuals.h"
#include "world/floaters/LurvanCurrencyFloater.h"
#include "world/shop/FieldMarkers.h"
#include "world/sibling/BuildingVisualsAnimation.h"
#include "world/sibling/StagePodiumLine.h"
#include "world/stage/TableMoney.h"

namespace MarrokScripts::View {

namespace {
constexpr std::string_view Coin = "<sprite name=\"coin\">";
}  // namespace

DESCRIBE(MarrokView) {
    using V = MarrokView;
    type.Base<AssemblyInteractableView>()
        .Field("iconImages", &V::_iconImages)
        .Field("vaultValueText", &V::_vaultValueText)
        .Field("cameraTarget", &V::_cameraTarget)
        .Field("lockedContent", &V::_lockedContent)
        .Field("nextLineToUnlockContent", &V::_nextLineToUnlockContent)
        .Field("unlockedContent", &V::_unlockedContent)
        .Field("buildingVisualsAnimation", &V::_buildingVisualsAnimation)
        .Field("sellUnitFloaterEmitPosition", &V::_sellUnitFloaterEmitPosition)
        .Field("timerText", &V::_timerText)
        .Field("timer", &V::_timer)
        .Field("timerPausedColor", &V::_timerPausedColor)
        .Field("timerPlayingColor", &V::_timerPlayingColor)
        .Field("cashParticlePosition", &V::_cashParticlePosition)
        .Field("unlockSoftButton", &V::_unlockSoftButton)
        .Field("unlockSoftButtonLabel", &V::_unlockSoftButtonLabel)
        .Field("canvases", &V::_canvases)
        .Field("tableMoneyRight", &V::_tableMoneyRight)
        .Field("tableMoneyLeft", &V::_tableMoneyLeft);
}

void MarrokView::OnEnable() {
    AssemblyInteractableView::OnEnable();
    // Kept in the group that OnDisable clears; otherwise each new enabling would add a handler and
    // one tap would fire several times.
    if (_unlockSoftButton) _group += _unlockSoftButton->OnClick().Subscribe([this] { TriggerUnlockTap(); });
    // The emitter lives only while the view is enabled and only if the container has such an
    // asset, which is why SellUnit tests for it.
    if (const Ref<LurvanCurrencyFloater> floater = AssetContainer::GetAssetByComponentType<LurvanCurrencyFloater>())
        _sellUnitFloater.emplace(&Node(), floater);
}

void MarrokView::OnDisable() {
    AssemblyInteractableView::OnDisable();
    _group.Clear();
    _sellUnitFloater.reset();
    // Forgets the last level and any pending animated first build, so neither carries over to the
    // next time the view is enabled.
    if (_buildingVisualsAnimation) _buildingVisualsAnimation->Disable();
}

void MarrokView::SetRank(int currentRank, int unlockRank) {
    _currentRank = currentRank;
    _unlockRank = unlockRank;
    RefreshLockStatus();
}

void MarrokView::SetLockStatus(LockStatus status) {
    _lockStatus = status;
    RefreshLockStatus();
}

void MarrokView::RefreshLockStatus() {
    const bool forSale = _lockStatus == LockStatus::UnlockPossible;
    // With an unlock rank of 5, a player at rank 4 does not see this content, even for a line that
    // is for sale. From rank 5 on, it shows for locked lines and for those on sale, the latter
    // together with the next-line content below.
    if (_lockedContent)
        _lockedContent->SetActive(_currentRank >= _unlockRank && (forSale || _lockStatus == LockStatus::Locked));
    if (_nextLineToUnlockContent) _nextLineToUnlockContent->SetActive(forSale);
    if (_unlockedContent) _unlockedContent->SetActive(_lockStatus == LockStatus::Unlocked);
    if (forSale && _buildingVisualsAnimation) _buildingVisualsAnimation->SetAnimateFirstBuild(true);
}

// This layer swaps its building at once: no drop and no sound.
void MarrokView::SetLevel(int level) {
    if (_selectAssemblyElementButtonLevelLabel) _selectAssemblyElementButtonLevelLabel->SetText(std::to_string(level));
    if (!_buildingVisualsAnimation) return;
    // Goes to the visuals directly, past BuildingVisualsAnimation::SetLevel, so the last level
    // remembered there does not change.
    if (_buildingVisualsAnimation->buildingVisuals)
        _buildingVisualsAnimation->buildingVisuals->UpdateVisualsImmediate(level);
    // Looked up again after each swap, because the podium line belongs to the building's hierarchy
    // and a new model can bring a different one.
    _visualStagePodiumLine = _buildingVisualsAnimation->GetComponentInChildren<StagePodiumLine>(true);
}

void MarrokView::SetProductionSpeed(float speed) {
    // A line at or above the threshold hides its timer.
    if (_timer) _timer->SetActive(speed < TimerActivationThreshold);
}

void MarrokView::SetProductionProgress(TimeSpan timeLeft) {
    // Saves formatting a text that would look the same. The remembered time moves only when the
    // text does, so small steps add up until they become visible.
    if (!IsOnShow() || !TimeSpanExtensions::AreTimeSpansVisiblyDifferent(_visibleTimeSpan, timeLeft)) return;
    _visibleTimeSpan = timeLeft;
    if (_timerText) _timerText->SetText(TimeSpanExtensions::FormatTimeSpanForDisplay(timeLeft));
}

void MarrokView::SetProductionOngoing(bool ongoing) {
    if (_timerText) _timerText->SetColor(ongoing ? _timerPlayingColor : _timerPausedColor);
}

// SetVault and SetVariant both choose the table here, so money and cash particles agree on the
// side.
Ref<TableMoney> MarrokView::VariantTable() const { return _rightVariant ? _tableMoneyRight : _tableMoneyLeft; }

void MarrokView::SetVault(BigValue value) {
    if (_vaultValueText) _vaultValueText->SetText(std::string(Coin) + " " + value.ToString());
    // Only the table of the variant in force is touched, so SetVariant belongs before SetVault.
    const Ref<TableMoney> table = VariantTable();
    if (!table) return;
    // An empty vault hides the table, and its stage is then left uncalculated.
    table->Node().SetActive(value > 0);
    if (value > 0) table->CalculateStage(_assemblyId, value);
}

void MarrokView::SetAssemblyProgress(const AssemblyUnit& unit) {
    if (IsOnShow() && _visualStagePodiumLine) _visualStagePodiumLine->SetProgress(unit.Progress, unit.AssemblySpeed);
}

void MarrokView::Reset() {
    // Unlike the Disable call in OnDisable, this asks for the next first build to be animated.
    if (_buildingVisualsAnimation) _buildingVisualsAnimation->Reset();
}

void MarrokView::SellUnit(BigValue value, bool isCritical) {
    // Sales that nobody can see emit nothing, and neither do sales while the view is disabled.
    if (!IsRendererVisible() || !_sellUnitFloater || !_sellUnitFloaterEmitPosition) return;
    _sellUnitFloater->Emit({_sellUnitFloaterEmitPosition->Position(), value, isCritical});
}

// Both arguments are ignored: this view places no plants, so its setup finishes within the call.
void MarrokView::SetPlant(const Ref<PlantsVisuals>&, bool) { SetupFinishedCallback(); }

void MarrokView::SetupFinishedCallback() {
    // Applies the rank and status stored so far before the view counts as initialized.
    RefreshLockStatus();
    _initialized = true;
}

void MarrokView::SetVariant(bool rightVariant) {
    if (_buildingVisualsAnimation && _buildingVisualsAnimation->buildingVisuals)
        _buildingVisualsAnimation->buildingVisuals->SetVariant(rightVariant);
    // Remembered even without a building, since the choice of table depends on it.
    _rightVariant = rightVariant;
    // Replaces the position wired in by content. Without a table for this side the earlier one
    // stays, and CashParticlePosition falls back to the view's own position if there is none.
    if (const Ref<TableMoney> table = VariantTable()) _cashParticlePosition = &table->Node();
}

Vector3 MarrokView::CashParticlePosition() const {
    return _cashParticlePosition ? _cashParticlePosition->Position() : Node().Position();
}

void MarrokView::SetIcon(const Sprite& icon) {
    for (const Ref<Image>& image : _iconImages) {
        if (image) image->SetSprite(icon);
    }
}

void MarrokView::TriggerUnlockTap() {
    // A tap that nobody listens for does nothing.
    if (UnlockTap.HasSubscribers()) UnlockTap();
}

void MarrokView::SetSoftUnlockCost(BigValue cost) {
    if (_unlockSoftButtonLabel) _unlockSoftButtonLabel->SetText(std::string(Coin) + cost.ToString());
}

void MarrokView::SetIsPlayerEnableToUnlockSoft(bool isUnlockPossible) {
    if (_unlockSoftButton) _unlockSoftButton->SetInteractable(isUnlockPossible);
}

}  // namespace MarrokScripts::View
