#pragma once

#include <memory>
#include <string>

#include "tutorial/scenario/AScenarioStep.h"

class FreeBoxItem;
class Objective;

// From the store button to the free chest, until the objective of collecting one is done. For that long the store
// sells the tutorial's own free chest, which is ready from the start, and cannot be left.
class CollectFreeChestStep : public AScenarioStep {
public:
    // Readies the tutorial's chest unless the objective is done. The message at the chest may be empty.
    CollectFreeChestStep(std::shared_ptr<Objective> collectChestObjective, std::string atStoreButton,
                         std::string atChest, std::shared_ptr<FreeBoxItem> customBoxItem, bool useTutorialShadow);

    Task<> StartStepTasks() override;
    void Dispose() override;

private:
    Task<> LeadToStore();
    Task<> LeadToChest();
    // Until the step ends.
    Subscription SwapFreeBox();

    std::shared_ptr<Objective> _collectChestObjective;
    std::string _atStoreButton;
    std::string _atChest;
    std::shared_ptr<FreeBoxItem> _customBoxItem;
    bool _useTutorialShadow;
};
