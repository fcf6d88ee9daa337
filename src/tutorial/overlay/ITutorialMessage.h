#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/reflection/Enum.h"
#include "ui/binding/MediatorData.h"

// What a message is about, which decides where on the screen it goes.
enum class TutorialMessagePlacementEnum {
    Default,
    UpgradeManagerOpenManagersWindow,
    UpgradeManagerOpenManagerDetails,
    ChestAnimation,
    TapToProduce,
    EarnCurrency,
    BuildAssemblyLine,
    UpgradeLineOpenWindow,
    UpgradeTrainOpenWindow,
    UpgradeCraneOpenWindow,
    UpgradeAssemblyClickUpgrade,
    ProduceUnits,
    RankUp,
    OpenStore,
    OpenWheelOfFortune,
    SpinWheelOfFortune,
    OpenRewards,
    ChestAnimationSummary,
    EarnCurrencyToExpand,
    HowResearchPointsWorks,
    CashTransportation,
};
DESCRIBE_ENUM(TutorialMessagePlacementEnum, Default, UpgradeManagerOpenManagersWindow, UpgradeManagerOpenManagerDetails,
              ChestAnimation, TapToProduce, EarnCurrency, BuildAssemblyLine, UpgradeLineOpenWindow,
              UpgradeTrainOpenWindow, UpgradeCraneOpenWindow, UpgradeAssemblyClickUpgrade, ProduceUnits, RankUp,
              OpenStore, OpenWheelOfFortune, SpinWheelOfFortune, OpenRewards, ChestAnimationSummary,
              EarnCurrencyToExpand, HowResearchPointsWorks, CashTransportation);

struct TutorialMessagePlacementData {
    Vector3 Position;
    Vector2 Pivot;
    // Which of the message's layouts to show.
    int AvatarPlacementId = 0;
    // Screen rectangles of what the player reads or taps under a message that stands on a bar: it rises above those
    // it would lie over, as far as the screen lets it.
    std::vector<Rect> RiseAbove;
    // Of those, the buttons down a side of the screen: where they reach down beside the message where it stands, it
    // narrows to keep beside them rather than rise over what it stands on.
    std::vector<Rect> Beside;
    // The same layout with the host on the other side, which the message may take where it hides less; none if -1.
    int MirroredAvatarId = -1;
    // For a message that hangs below something: where it stands instead, its foot at this point, when the screen's
    // edge leaves it too little room below and would push it up over what it hangs from.
    std::optional<Vector2> StandAbove;
};

class ITutorialMessagePlacementPicker : public Object {
    REFLECTED(ITutorialMessagePlacementPicker);

    virtual TutorialMessagePlacementData GetPositionAndPivot(TutorialMessagePlacementEnum placement) = 0;
};

// The host's speech bubble.
class ITutorialMessage {
public:
    virtual ~ITutorialMessage() = default;

    virtual void SetMessagePositionInterface(std::shared_ptr<ITutorialMessagePlacementPicker> picker) = 0;
    // A key, or a finished text.
    virtual void SetText(std::string_view locKey) = 0;
    virtual void SetTitle(std::string_view locKey) = 0;
    virtual void SetWorldPosition(TutorialMessagePlacementEnum placement) = 0;
    // The window stays open either way.
    virtual void SetVisible(bool visible) = 0;
    // Tells the player that a tap goes on.
    virtual void SetWaitsForTap(bool waits) = 0;
    // The group counts from the order of its layer.
    virtual void EnableOverrideSorting(int group) = 0;
    virtual void DisableOverrideSorting() = 0;
};

struct TutorialMessageData : MediatorData {
    std::shared_ptr<ITutorialMessagePlacementPicker> TutorialMessagePositionInterface;
    std::string TextLocKey;
    TutorialMessagePlacementEnum TutorialMessagePositionEnum{};
};
