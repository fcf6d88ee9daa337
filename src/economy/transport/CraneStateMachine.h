#pragma once

#include <vector>

#include "economy/transport/AssemblyCrane.h"

// Moves the cranes of one site between the warehouse and the ship. They keep their order and their distance, and
// take turns at the one loading place and the one unloading place. An update returns the time that it did not use.
class CraneStateMachine : public Object, public IUpdate {
    REFLECTED(CraneStateMachine);

    // Forgets all cranes; the next tick starts them afresh.
    void Start(AssemblyCrane& assembly);
    void UpdateTick(float timeDelta) override;
    void ChangeState(CraneStatus status, int index);
    // Sets the first crane at the warehouse loading, if it stands idle.
    bool TryStartLoading();
    // A crane that is loading or unloading begins again at the new rate.
    void OnRateChanged();

    int MaxCranes = 1;
    // A full ship sails, and the cranes wait for the next.
    bool UseShipping = false;
    // As a share of the route.
    float MinDistanceBetweenCranes = 0.15f;

private:
    static constexpr int Nobody = -1;

    // One crane within its present state.
    struct Worker {
        float Progress() const { return totalTime > 0 ? 1 - remainingTime / totalTime : 1; }

        float remainingTime = 0;
        float totalTime = 0;
        // Along the leg, 0 to 1; one that is not moving stands at the end.
        float position = 1;
        bool forward = true;
        // Held up by the crane ahead, for this much longer.
        float pauseLeft = 0;
        // The load has been taken up, or shipped.
        bool cargoMoved = false;
        // The crane's CurrentState, which only this machine sets: each tick reads it here, beside the rest.
        CraneStatus status = CraneStatus::Davo;
    };

    void ActivateMoreCranes();
    void Exit(int index);
    void Enter(int index);
    float Update(int index, float time);
    float CountDown(int index, float time);
    void Complete(int index);
    void StartTimer(int index, float seconds);

    bool IsLoadingDue() const;
    void EnterMoving(int index);
    float UpdateMoving(int index, float time);
    void UpdateCranePos(int index);
    void Arrive(int index);
    CraneStatus StateOnReturn() const;
    void StartTransferTimer(int index);
    float UpdateTransfer(int index, float time, int& place, float cargoMovesAt);
    BigValue NextLoad(int index) const;
    void MoveCargo(int index);

    CraneStatus StatusOf(int index) const;
    std::vector<int>& QueueOf(int index);
    bool IsTrainUnloading() const;

    CraneStatus _startState = CraneStatus::Davo;

    // It owns this machine.
    AssemblyCrane* _assembly = nullptr;
    float _shippingProgress = 0.5f;
    // The cranes that have started.
    std::vector<Worker> _workers;
    std::vector<int> _queueToTrain;
    std::vector<int> _queueToShip;
    int _loadingCrane = Nobody;
    int _unloadingCrane = Nobody;
};
