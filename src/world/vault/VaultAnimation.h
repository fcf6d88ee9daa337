/*
 * Keeps two lists that share one index: the state and direction of each crane, and the figure and
 * label that play it. The second list may be shorter than the first, so an index can have a worker
 * and still no bodyguard on screen.
 */
#pragma once

#include "economy/transport/AssemblyCrane.h"
#include "engine/scene/Component.h"
#include "world/biome/BiomeCategoryEnum.h"

class BodyguardAnimator;
class CargoLabel;
class VaultBarPath;
class VaultProgressSlider;

// Walks a bodyguard for each crane between the vault and the bar. An index without a worker is ignored.
class VaultAnimation : public Component {
    REFLECTED(VaultAnimation);

    // Sends away the bodyguards of the club before.
    void Init(BiomeCategoryEnum biomeCategory);
    // Replaces the whole list, so each worker is back at the default state and direction even when
    // the amount stays the same.
    void SetMaxBodyguards(int amount) { _workers.assign(amount, {}); }
    void SetNumOfBodyguards(int amount);
    void SetBodyguardAnimationSpeed(float speed);

    void SetState(CraneStatus state, int index);
    void SetDirection(CraneDirection direction, int index);
    void SetStateProgress(float progress, int index);
    void SetCargo(int index, BigValue value);

private:
    struct Worker {
        CraneStatus state = CraneStatus::Davo;
        CraneDirection direction = CraneDirection::TowardsTrain;
    };
    struct Bodyguard {
        Ref<BodyguardAnimator> figure;
        Ref<CargoLabel> label;
    };

    bool HasWorker(int index) const { return index >= 0 && index < std::ssize(_workers); }
    // With five workers and two bodyguards, index 3 has a worker but no bodyguard. The worker
    // check comes first and also turns away negative indices.
    bool HasBodyguard(int index) const { return HasWorker(index) && index < std::ssize(_bodyguards); }
    bool SpawnBodyguard();

    Ref<VaultProgressSlider> _barLoadingSlider, _shoppingProgressSlider;
    Ref<VaultBarPath> _vaultBarPath;

    BiomeCategoryEnum _biomeCategory = BiomeCategoryEnum::Basic;
    Ref<CargoLabel> _cargoLabel;
    std::vector<Worker> _workers;
    std::vector<Bodyguard> _bodyguards;
    float _walkingSpeed = 1;
};
