#pragma once

#include "tutorial/overlay/ITutorialMessage.h"
#include "ui/window/ITutorialMessagePosition.h"

class AssemblyElement;

// Stands each message beside what it is about: a window's anchor, or a spot in the club.
class IdleLurvanTutorialMessagePosition : public ITutorialMessagePlacementPicker {
    REFLECTED(IdleLurvanTutorialMessagePosition);

    // The message's layouts. The host has two poses, and stands on the right when inverted.
    enum Avatar {
        AvatarEmpty,
        Avatar1PivotUp,
        Avatar1PivotUpInvert,
        Avatar1PivotDown,
        Avatar1PivotDownInvert,
        Avatar2PivotDown,
        Avatar2PivotDownInvert,
    };

    // Throws std::out_of_range for RankUp, which has no message.
    TutorialMessagePlacementData GetPositionAndPivot(TutorialMessagePlacementEnum placement) override;

private:
    using Data = TutorialMessagePlacementData;

    // At the foremost window that has an anchor.
    static Data GetPlacement(Avatar avatar);
    static Data GetPlacementUpgradeAssemblyOpenWindow();
    static Data GetPlacementUpgradeManagerDetails();
    static Data GetPlacementTransport(const AssemblyElement& transport, Vector3 offset, Avatar avatar);
    Data GetPlacementDanceStage() const;
    Data GetPlacementEarnCurrency() const;
    Data GetPlacementChestAnimation();

    // In the club: from the first stage, and from the level buttons of the bar and the vault.
    Vector3 _stageOffset{-3, 0, 7};
    Vector3 _trainOffset{25, 0, -38};
    Vector3 _craneOffset{25, 0, 38};
    // A fraction of the screen's height, from the bottom: the lowest that the words on earning stand.
    float _earnCurrencyHeight = 0.15f;

    PositionAndPivot _latestChestPositionData{};
};
