#pragma once

#include <array>

#include "economy/transport/TrainStateMachine.h"

// The figure of a waiter, as their state machine animates it. Walking it follows from the train's TrainCurvePosition.
class IWaiterView {
public:
    virtual ~IWaiterView() = default;

    virtual void SetIdle(bool idle) = 0;
    virtual void SetWalkSpeed(float speed) = 0;
    // The takings fly from that world point onto the tray.
    virtual void PlayLoading(Vector3 from, float duration) = 0;
    // One tick of crossing the aisle: stand there, in site space, and turn by that much more about the up axis.
    virtual void Turn(Vector3 position, float degrees) = 0;
};

// Moves one waiter: out past the even stages and back past the odd ones, taking a trayful at once, turning on the
// spot when full, and queuing at the bar, where one unloads at a time.
class LurvanTrainStateMachine : public TrainStateMachine {
    REFLECTED(LurvanTrainStateMachine);

    enum class QueueState { None = 0, Waiting = 1, Moving = 2, Unloading = 3 };

    std::unique_ptr<TrainTrack> CreateTrack(const SiteLayout& layout) const override;
    // Optional; may be set at any time after the site has started.
    void SetTrainView(Ref<IWaiterView> view);
    QueueState State() const { return _queueState; }

    // By direction: how far past a stage's stop the waiter picks up, and the degrees of a turn.
    std::array<float, 2> cashPickupOffset{0, 15};
    std::array<float, 2> rotationSpeed{-90, 90};
    float turnAroundTime = 0.5f;
    float walkSpeedMoving = 1;
    float walkSpeedLoading = 0.1f;
    // The bar lets a waiter go at most this often.
    float delayBetweenUnloading = 0.5f;

protected:
    void EnterState(TrainStatus status) override;
    float UpdateState(TrainStatus status, float time) override;

    int GetNextStationForFullCapacity(int currentLineIdx) const override;
    int GetNextStationForIslandLoop(int currentLineIdx) const override;
    bool IsStation(const AssemblyLine& line) const override;
    bool IsStationOnTheWayBack(const AssemblyLine&) const override { return true; }

private:
    void UpdateIdle();
    void EnterMoving();
    void WalkToStage(float time);
    void WalkToBar(float time);
    float UpdateLoading(float time);
    void LeaveStage();
    void EnterTurning();
    void UpdateTurning(float time);
    float UpdateUnloading(float time);

    bool IsTrayFull() const;
    void ChangeQueueState(QueueState state);
    void SetIdle(bool idle);
    void SetWalkSpeed(bool fast);

    Ref<IWaiterView> _trainView;
    QueueState _queueState = QueueState::None;
    int _idleTicks = 0;
    // Has picked up at the present stop.
    bool _served = false;
    float _turnElapsed = 0;
    float _turnFrom = 0;
};
