#pragma once

#include <memory>
#include <optional>

#include "framework/events/GameEvent.h"
#include "framework/systems/GameSystem.h"
#include "rewards/airdrop/AirdropSettings.h"

class AirdropDroneBase;
class AssemblyCompany;
class ManagerReward;

// A drone has taken off, or has gone.
struct AirdropGameEvent : GameEvent {
    AirdropSettings::DropSettings Settings;
    bool Enabled = false;
};

struct FreeAirdropClaimedEvent : GameEvent {
    AirdropSettings::DropSettings Settings;
};

// The window that offers a drop for a video has ended.
struct VideoAdAirdropResultEvent : GameEvent {
    bool AdWatched = false;
};

// Sends a drone over the club from time to time, and pays or offers its drop when it is tapped.
// Nothing of it is saved.
class AirdropSystem : public UpdatedSystem {
    REFLECTED(AirdropSystem);

    void AwakeSystem() override;
    void RemoveSystem() override { _disposables.Clear(); }
    int RemoveOrder() const override;
    void UpdateSystem() override;

    bool AirdropMayLaunch() const { return _airdropMayLaunchFlag; }
    // Allowing launches also starts the wait for the next drone. Forbidding them lets a flying one go on.
    void SetAirdropMayLaunch(bool mayLaunch);
    // Launches without the wait, if a drone may fly now.
    void CheatLaunchAirdrop();

    bool IsFlying() const { return _airdropActive; }
    // What the flying or the last drone carries; nothing after a launch that was given up.
    const std::optional<AirdropSettings::DropSettings>& NextDropType() const { return _nextDropType; }

private:
    using DropType = AirdropSettings::DropType;
    struct ManagerCardRewardDesc {
        std::shared_ptr<ManagerReward> card;
        int numElements = 0;
    };
    struct Drop;

    static std::optional<ManagerCardRewardDesc> SelectRandomCardForNextDrop(AssemblyCompany& company);

    void OnGameplayLoaded(const AssemblyCompany& company);
    bool CheckAirdropConditions();
    void LaunchAirdrop();
    const AirdropSettings::DropSettings* ChooseDrop(AssemblyCompany& company);
    void StopAirdrop();
    void ScheduleNextAirdrop();
    Ref<AirdropDroneBase> Drone();

    void OnDroneTapped();
    Drop Unpack(AssemblyCompany& company) const;
    void GiveForFree(const Drop& drop);
    void OfferForVideo(const Drop& drop, AssemblyCompany& company);
    void DroneAdWindowResultHandler(bool adWatched);

    double _nextAirdropTimeSeconds = 0;
    bool _airdropActive = false;
    bool _airdropMayLaunchFlag = false;
    // All but the kind that was last declined.
    DropType _possibleAirdropTypes = DropType::All;
    // Updates until the next test for a launch.
    int _countdown = 0;
    bool _lastVideoAdWatched = false;
    DropType _lastDropType{};
    int _numSameDropsInRow = 0;
    std::optional<ManagerCardRewardDesc> _nextCardReward;
    std::optional<AirdropSettings::DropSettings> _nextDropType;
    Ref<AirdropDroneBase> _drone;
    DisposableGroup _disposables;
};
