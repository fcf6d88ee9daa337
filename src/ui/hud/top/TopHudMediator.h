/*
 * Defines what the top HUD is opened with, and the mediator that binds it to the view and answers
 * the clicks.
 */
#pragma once

#include "ui/binding/Mediator.h"
#include "ui/hud/top/TopHudView.h"

class AssemblyCompany;
class ObjectiveSystem;

struct TopHudData : MediatorData {
    // Its currencies, its rank and the reward for leaving that.
    Ref<AssemblyCompany> Company;
    Ref<ObjectiveSystem> Objectives;
    // Goes to the view with each rank; stays 0 for a company without game objectives.
    int MaximumPrestigeLevelWithObjectives = 0;
    // Must be set, as BindObjectives calls it unchecked and an empty std::function throws.
    std::function<bool()> CanAutoRankUp;
};

// Feeds the top HUD, and opens what its buttons lead to.
class TopHudMediator : public Mediator<TopHudData, ITopHudView> {
    void AddListeners() override;
    void RemoveListeners() override;
    void SetMediatorData() override;
    void ClearMediatorData() override { _dataDisposable.Clear(); }

    void BindCurrencies();
    void BindObjectives();
    void RefreshObjectivesBar();
    void HideParts(HUDVisibilityFlag flag);
    void SetAllPartsVisible(bool visible);

    void HandleObjectiveClick(const std::shared_ptr<Objective>& objective);
    void CompletedObjectiveClick(Objective& objective);
    void InProgressObjectiveRewardClick(const std::shared_ptr<Objective>& objective);
    void OpenRankWindow();
    void RankUp();

    // Whatever follows _data; emptied on new data, on cleared data and in RemoveListeners.
    DisposableGroup _dataDisposable;
    bool _disableRankUpConfirmation = false;
};
