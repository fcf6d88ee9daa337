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

// Both saves of a conflict between this device and the cloud, side by side, with one button for each. The window has
// no close button: it ends only through a choice that the save warning confirmed. The back key cannot close it either,
// so it asks the player to choose again and nudges both buttons.
class SaveConflictWindow : public UIWindow {
    REFLECTED(SaveConflictWindow);

    // What one side shows; all zero for a side without a company.
    struct CompanyStats {
        TimeSpan PlayTime;
        DateTime LastPlayed;
        int Rank = 0;
        BigValue Coins;
        int Research = 0;
        int Gold = 0;
        // The stages' levels added up: levels bought on one side only show here.
        int StageLevels = 0;
    };

    void SetData(const CompanyStats& localStats, const CompanyStats& remoteStats);
    // "1d 2h 3m"; none below zero.
    static std::string FormatTimeSpan(TimeSpan timeSpan);
    // How long ago a side was last saved, as the player reads it: "Just now", "5m ago", "2h 5m ago", "3d ago".
    static std::string FormatLastPlayed(DateTime lastPlayed, DateTime now);

    Event<> TapLocalSave;
    Event<> TapRemoteSave;

private:
    void AddListeners() override;
    void RemindToChoose();

    Ref<LocalizedLabel> _question;
    Ref<Text> _localRank, _localCoins, _localGold, _localResearch, _localStageLevels, _localPlayTime, _localLastPlayed;
    Ref<Text> _remoteRank, _remoteCoins, _remoteGold, _remoteResearch, _remoteStageLevels, _remotePlayTime,
        _remoteLastPlayed;
    Ref<Button> _localButton;
    Ref<Button> _remoteButton;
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
    std::function<void()> UseLocalCallback;
    // Already has the cloud's values copied into the device's save.
    std::function<void()> UseRemoteCallback;
};

class SaveConflictWindowMediator : public Mediator<SaveConflictWindowData, SaveConflictWindow> {
    void SetMediatorData() override;
    void AddListeners() override;
};
