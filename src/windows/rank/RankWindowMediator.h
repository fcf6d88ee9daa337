/*
 * Declares the data that the rank window is opened with, its mediator, and the event sent when the
 * player taps to customize the avatar.
 */
#pragma once

#include "ui/binding/Mediator.h"
#include "windows/rank/RankWindow.h"
#include "world/theme/IAvatarCustomizationSystem.h"

class AssemblyCompany;
class IRewardDisplayData;
class ObjectiveSystem;

struct RankPopupData : MediatorData {
    static RankPopupData Of(const AssemblyCompany& company);

    ::AvatarViewDescription AvatarViewDescription;
    Ref<ObjectiveSystem> Objectives;
    // Copied when the data is made, so it does not follow a later rank-up.
    int PrestigeLevel = 0;
    // May be null.
    std::shared_ptr<IRewardDisplayData> RankupRewardData;
    bool IsEvent = false;
};

struct CustomizeAvatarClickGameEvent {
    ::AvatarViewDescription AvatarViewDescription;
    int PrestigeLevel = 0;
};

class RankWindowMediator : public Mediator<RankPopupData, IRankWindow> {
    void AddListeners() override;
    void SetMediatorData() override;

    void Refresh();
    void AskToRankUp();
};
