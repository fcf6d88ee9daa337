/*
 * Puts a bartender into the bar's finished building and gives it back to its pool when the
 * building is cleared. OnVisualsChanged is raised after the bartender has been placed, so
 * listeners meet the bar complete.
 */
#include "world/buildings/BarVisuals.h"

#include "engine/core/reflection/Describe.h"
#include "framework/pools/ExtensionMethodsPoolManager.h"
#include "framework/settings/GameSettings.h"
#include "world/biome/LurvanAssetsSettings.h"
#include "world/buildings/BuildingAnchors.h"
#include "world/figures/BartenderView.h"

namespace {
constexpr float SettleTime = 0.3f;
constexpr Vector3 FacingTheRoom{0, 90, 0};
}  // namespace

DESCRIBE(BarVisuals) { type.Base<FactoryBuildingVisuals>().Field("BiomeType", &BarVisuals::BiomeType); }

void BarVisuals::Clear() {
    // The field is emptied first, so a second Clear can't return the same bartender twice.
    if (const Ref<BartenderView> bartender = std::exchange(_bartender, {})) bartender->ReturnToPool();
    FactoryBuildingVisuals::Clear();
}

// The new stage stands in place at once; the particles cover it once it has settled.
void BarVisuals::Reveal(const TweenSequence& sequence) {
    // With a particle delay of 0.2, the particles start 0.3 + 0.2 = 0.5 after what the sequence
    // already holds.
    sequence.AppendInterval(SettleTime).AppendInterval(_particleDelay).AppendCallback([this] {
        PlayCoveringParticles();
    });
}

void BarVisuals::OnBuildFinished(bool) {
    SetBartender();
    OnVisualsChanged();
}

void BarVisuals::SetBartender() {
    const auto anchors = Building()->GetComponentInChildren<BarAnchors>(true);
    if (!anchors) return;
    const Ref<BartenderView> original = GameSettings::GetSetting<LurvanAssetsSettings>()->GetBartender(BiomeType);
    if (!original) return;
    _bartender = ExtensionMethodsPoolManager::GetPoolObject(original, &Node());
    _bartender->SetPrefab(&original->Node());
    // The bartender hangs under this node, not the anchor, hence the world position.
    _bartender->Node().SetPosition(anchors->BartenderAnchor->Position());
    _bartender->Node().SetEulerAngles(FacingTheRoom);
}
