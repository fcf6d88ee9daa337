#pragma once

#include "engine/core/rx/ReactiveProperty.h"
#include "framework/systems/GameSystem.h"

class SpecialOfferInAppBase;

enum class OfferDisplayType { AddNextMessage = 0, ShowWindow = 1 };

// Starts the current company's offers when their time has come, and puts them before the player: when the game has
// loaded, and after the reward of an objective.
class SpecialOfferSystem : public GameSystem {
    REFLECTED(SpecialOfferSystem);

    void AwakeSystem() override;
    void RemoveSystem() override { _disposables.Clear(); }

    ReadOnlyReactiveProperty<bool> AnySpecialOfferAvailable() const { return _anySpecialOfferAvailable; }
    // Newest first.
    std::vector<std::shared_ptr<SpecialOfferInAppBase>> AvailableOffers() const;

    void DisplayAvailableSpecialOffers();
    // Returns how many it started.
    int TryDisplayNewOffers(OfferDisplayType offerDisplayType);
    // Reminds of running offers, of each at most once a day.
    void TryAddExistingOffersMessages(int numNewestOffersToSkip);
    void ResetEventSpecialOffers();

private:
    void Display(const std::shared_ptr<SpecialOfferInAppBase>& offer, OfferDisplayType offerDisplayType);
    void Refresh();

    ReactiveProperty<bool> _anySpecialOfferAvailable{false};
    bool _objectiveClaimed = false;
    DisposableGroup _disposables;
};
