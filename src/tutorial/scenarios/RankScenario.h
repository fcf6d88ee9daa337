#pragma once

#include <functional>
#include <memory>

#include "tutorial/scenario/AScenarioStep.h"
#include "tutorial/scenario/ATutorialScenario.h"

class Objective;

// What the scenarios of the main company's ranks share: the words their flows are written in, and holding back all that
// would interrupt a lesson.
class RankScenario : public ATutorialScenario {
public:
    void Dispose() override;

protected:
    using Step = std::shared_ptr<AScenarioStep>;
    using Condition = std::function<bool()>;

    void TutorialInit() override;
    // Also hides every element until it is released, and grounds the drones.
    static void LockInterface();
    static void AllowGoldForResearch(bool allowed);
    static void AllowDrones(bool allowed);
    // No drone takes off until it is disposed; then they may again.
    static Subscription GroundDrones();
    // For Dispose, after a rank-up: no window of the old rank stays.
    static void ReopenHud();
    // For a lesson that has waited through the start of a reload: it goes with the club it was about, not had, and
    // opens nothing over a club that has gone.
    static void EndIfTheClubIsGoing();

    // Makers of steps.
    template <class T, class... Args>
    static Step Make(Args&&... args) {
        return std::make_shared<T>(std::forward<Args>(args)...);
    }
    static Step Do(std::function<void()> action);
    static Step Await(std::function<Task<>()> task);
    static Step Until(Condition condition);
    static Step If(Condition condition, Step step, std::string id = {});
    static Step Release(ElementIds ids);
    Step Report(std::string stepId, TutorialStepState state) const;

    static Condition NotCompleted(std::shared_ptr<Objective> objective);
    static Condition NotClaimed(std::shared_ptr<Objective> objective);
    static RegisteredElementId ButtonOf(const std::shared_ptr<Objective>& objective);

    void Add(const Steps& steps);
    // Between a report of their start and one of their end.
    void AddReported(const std::string& stepId, const Steps& steps);

    // For what outlasts a step; cleared with the scenario.
    DisposableGroup _cd;
};
