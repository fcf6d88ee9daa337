/*
 * Animates the workers as bodyguards who walk a path to the bar and back, each with a cargo label.
 * Figures and labels come from pools and live side by side in _bodyguards, so a worker's index
 * finds both. SetState and SetDirection only record where a worker is in its round and switch the
 * label; SetStateProgress then turns these into a position or a slider. Init has to come before
 * any bodyguard is spawned, since it supplies the biome and the label prefab.
 */
#include "world/vault/VaultAnimation.h"

#include "engine/core/Random.h"
#include "engine/core/reflection/Describe.h"
#include "framework/pools/ExtensionMethodsPoolManager.h"
#include "framework/settings/GameSettings.h"
#include "world/assets/AssetContainer.h"
#include "world/biome/LurvanAssetsSettings.h"
#include "world/figures/BodyguardAnimator.h"
#include "world/props/CargoLabel.h"
#include "world/vault/VaultBarPath.h"
#include "world/vault/VaultProgressSlider.h"

namespace {
constexpr Vector3 LabelOffset{0, 32, 0};
constexpr int BodyguardLooks = 2;
// The share of the path that lies before the bar, and also the length of each of the two legs.
constexpr float AtTheBar = 0.5f;
}  // namespace

DESCRIBE(VaultAnimation) {
    type.Base<Component>()
        .Field("barLoadingSlider", &VaultAnimation::_barLoadingSlider)
        .Field("shoppingProgressSlider", &VaultAnimation::_shoppingProgressSlider)
        .Field("vaultBarPath", &VaultAnimation::_vaultBarPath);
}

void VaultAnimation::Init(BiomeCategoryEnum biomeCategory) {
    // Clears the old figures first, while _cargoLabel is still the prefab that their labels are
    // recycled under.
    SetNumOfBodyguards(0);
    _biomeCategory = biomeCategory;
    _cargoLabel = AssetContainer::GetAssetByName("CargoLabel")->GetComponent<CargoLabel>();
}

// Spawning stops at the first failure, since trying again without a prefab would loop forever.
// Fewer figures than asked for may therefore exist, which is why the setters check HasBodyguard. A
// negative amount counts as 0.
void VaultAnimation::SetNumOfBodyguards(int amount) {
    while (std::ssize(_bodyguards) < amount && SpawnBodyguard()) {
    }
    while (std::ssize(_bodyguards) > std::max(amount, 0)) {
        _bodyguards.back().figure->ReturnToPool();
        ExtensionMethodsPoolManager::Recycle(_bodyguards.back().label, _cargoLabel);
        _bodyguards.pop_back();
    }
}

bool VaultAnimation::SpawnBodyguard() {
    const auto original = GameSettings::GetSetting<LurvanAssetsSettings>()->GetBodyguard(
        _biomeCategory, Random::Range(0, BodyguardLooks));
    if (!original) return false;
    const auto figure = ExtensionMethodsPoolManager::GetPoolObject(original, &Node());
    // The figure is told its prefab so that ReturnToPool can later be called without one.
    figure->SetPrefab(&original->Node());
    // Takes on the speed set earlier, which may have arrived before this figure existed.
    figure->SetAnimationSpeed(_walkingSpeed);
    figure->Node().SetPosition(_vaultBarPath->GetPathPosition(0));

    const auto label = ExtensionMethodsPoolManager::GetPoolObject(_cargoLabel, &Node(), false);
    // A pooled label may still carry the state of its last owner.
    label->Reset();
    label->SetTarget(&figure->Node(), LabelOffset, false);
    _bodyguards.push_back({figure, label});
    return true;
}

void VaultAnimation::SetBodyguardAnimationSpeed(float speed) {
    _walkingSpeed = speed;
    for (const Bodyguard& bodyguard : _bodyguards) bodyguard.figure->SetAnimationSpeed(speed);
}

void VaultAnimation::SetState(CraneStatus state, int index) {
    if (!HasWorker(index)) return;
    // The state is recorded even for a worker without a bodyguard.
    const CraneStatus previous = std::exchange(_workers[index].state, state);
    // The label stays up on the walk that follows loading, but not on the one after unloading:
    // Loading to Moving shows it, Unloading to Moving hides it.
    const bool carriesItHome = previous == CraneStatus::Loading && state == CraneStatus::Moving;
    if (HasBodyguard(index))
        _bodyguards[index].label->SetActive(carriesItHome || state == CraneStatus::Loading ||
                                            state == CraneStatus::Unloading);
}

void VaultAnimation::SetDirection(CraneDirection direction, int index) {
    if (HasWorker(index)) _workers[index].direction = direction;
}

void VaultAnimation::SetCargo(int index, BigValue value) {
    if (HasBodyguard(index)) _bodyguards[index].label->SetText(value);
}

void VaultAnimation::SetStateProgress(float progress, int index) {
    if (!HasBodyguard(index)) return;
    const auto [state, direction] = _workers[index];
    BodyguardAnimator& figure = *_bodyguards[index].figure;
    if (state == CraneStatus::Moving) {
        // Towards the train the walk covers the first half of the path, otherwise the second: a
        // progress of 0.5 lands at 0.25 on the first leg and at 0.75 on the other.
        const float legStart = direction == CraneDirection::TowardsTrain ? 0 : AtTheBar;
        figure.SetLoading(false);
        figure.Node().SetPosition(_vaultBarPath->GetPathPosition(legStart + progress * AtTheBar));
    } else if (state == CraneStatus::Loading || state == CraneStatus::Unloading) {
        // The figure isn't moved here, so the slider appears where the last walk left it. In any
        // other state neither figure nor slider changes.
        figure.SetLoading(true);
        (state == CraneStatus::Loading ? _barLoadingSlider : _shoppingProgressSlider)
            ->Show(figure.Node().Position(), progress);
    }
}
