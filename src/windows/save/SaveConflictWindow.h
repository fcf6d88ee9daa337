#pragma once

#include <functional>
#include <memory>

#include "engine/core/DateTime.h"
#include "framework/values/BigValue.h"
#include "ui/binding/Mediator.h"
#include "ui/window/UIWindow.h"
#include "windows/settings/WarningWindow.h"

class LocalizedLabel;
class Text;

namespace Helvanta::Data {
class IReadonlyDataContainer;
}

// Both saves of a conflict between this device and the cloud, side by side, with one button for each. Each side's
// stats are one text, `statsTemplate` filled in. The window has no close button: it ends only through a choice that the
// save warning confirmed. The back key cannot close it either, so it asks the player to choose again and nudges both
// buttons.
class SaveConflictWindow : public UIWindow {
    REFLECTED(SaveConflictWindow);

    // What one side shows; all zero for a side without a company.
    struct CompanyStats {
        TimeSpan PlayTime;
        int Rank = 0;
        BigValue Coins;
        int Research = 0;
        int Gold = 0;
        // The stages' levels added up: levels bought on one side only show here.
        int StageLevels = 0;
        DateTime LastPlayed;
    };

    void SetData(const CompanyStats& localStats, const CompanyStats& remoteStats);
    // The line that tells the player that keeping this device's side did not go through: another device saved first,
    // and the cloud's side is that later save.
    void ShowKeepRefused(bool refused);
    // `statsTemplate` (a text, or the key of one) with {0} the play time, {1} the rank, {2} the cash, {3} the research
    // points, {4} the gold, {5} the stages' levels and {6} when the side was last played.
    std::string GetStatsText(const CompanyStats& stats) const;
    // "1d 2h 3m"; none below zero.
    static std::string FormatTimeSpan(TimeSpan timeSpan);
    // How long ago a side was last saved, as the player reads it: "Just now", "5m ago", "2h 5m ago", "3d ago".
    static std::string FormatLastPlayed(DateTime lastPlayed, DateTime now);

    static constexpr std::string_view DefaultStatsTemplate =
        "Play Time\n<size=32><color=#fffa>{0}</color></size>\nExpansion level\n<size=32><color=#fffa>{1}</color></size>"
        "\nCoins\n<size=32><color=#fffa>{2}</color></size>\nResearch points\n<size=32><color=#fffa> {3}</color></size>"
        "\nGold\n<size=32><color=#fffa>{4}</color></size>";

    Event<> TapLocalSave;
    Event<> TapRemoteSave;

private:
    void AddListeners() override;
    void RemindToChoose();

    Ref<LocalizedLabel> _question;
    Ref<LocalizedLabel> _keepRefused;
    Ref<Text> _localStatsLabel;
    Ref<Text> _remoteStatsLabel;
    Ref<Button> _localButton;
    Ref<Button> _remoteButton;
    std::string statsTemplate{DefaultStatsTemplate};
};

// The save warning, over the loading screen and everything else, as the conflict window is: a conflict may come up
// during the start.
class SaveConflictWarningWindow : public WarningWindow {
    REFLECTED(SaveConflictWarningWindow);
};

struct SaveConflictWindowData : MediatorData {
    // The main company's save text on the device (the game's own, which keeping this device leaves) and in the cloud.
    std::string LocalSave;
    std::string RemoteSave;
    // The cloud side's stored values, which taking it copies into the device's save.
    std::shared_ptr<Helvanta::Data::IReadonlyDataContainer> RemoteSaveContainer;
    int LocalGold = 0;
    int RemoteGold = 0;
    // This device's side is the main club on the screen, which earns on while the window is open: the side follows
    // it, so that what the player sees is what keeping it keeps and what taking the cloud's drops.
    bool LocalFollowsTheClub = false;
    // The player kept this device's side a moment ago, and the service refused it for the other device's later save,
    // which the cloud's side now is.
    bool KeepRefused = false;
    std::function<void()> UseLocalCallback;
    // Already has the cloud's values copied into the device's save.
    std::function<void()> UseRemoteCallback;
};

class SaveConflictWindowMediator : public Mediator<SaveConflictWindowData, SaveConflictWindow> {
    void SetMediatorData() override;
    void AddListeners() override;
    void ShowSides();
};
