#include "windows/save/SaveConflictWindow.h"

#include <fmt/format.h>

#include "backend/time/TimeSystem.h"
#include "economy/company/AssemblyCompany.h"
#include "economy/company/PartialCompanyJson.h"
#include "economy/inventory/PlayerInventory.h"
#include "economy/line/AssemblyLine.h"
#include "economy/site/AssemblySite.h"
#include "economy/systems/AssemblySiteSystem.h"
#include "engine/core/reflection/Describe.h"
#include "engine/core/rx/Observable.h"
#include "engine/core/tween/Tween.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "framework/extensions/TimeSpanExtensions.h"
#include "framework/log/BridgeLog.h"
#include "framework/settings/GameSettings.h"
#include "framework/systems/Systems.h"
#include "ui/localization/Localize.h"
#include "ui/localization/LocalizedLabel.h"
#include "ui/window/BackButtonSystem.h"
#include "ui/window/CanvasUISystem.h"
#include "ui/window/WindowCommands.h"

DESCRIBE(SaveConflictWindow) {
    using W = SaveConflictWindow;
    type.Base<UIWindow>()
        .Field("_question", &W::_question)
        .Field("_keepRefused", &W::_keepRefused)
        .Field("_localStatsLabel", &W::_localStatsLabel)
        .Field("_remoteStatsLabel", &W::_remoteStatsLabel)
        .Field("_localButton", &W::_localButton)
        .Field("_remoteButton", &W::_remoteButton)
        .Field("statsTemplate", &W::statsTemplate);
}

DESCRIBE(SaveConflictWarningWindow) { type.Base<WarningWindow>(); }

namespace {

constexpr double WarningSeconds = 10;

SaveConflictWindow::CompanyStats StatsOf(const std::string& save, int gold) {
    SaveConflictWindow::CompanyStats stats;
    if (save.empty()) return stats;
    const std::optional<PartialCompanyJson> company = PartialCompanyJson::Parse(save);
    if (!company) return stats;
    stats.Rank = company->PrestigeLevel();
    // What taking the side gives: the cash to be collected that its save carries is paid as it loads.
    stats.Coins = company->SoftCurrency + company->CarriedCash;
    stats.Research = company->ResearchPoints;
    stats.StageLevels = company->StageLevels;
    stats.PlayTime = company->PlayTime();
    stats.LastPlayed = company->LastSaveTime;
    stats.Gold = gold;
    return stats;
}

// The main club as it stands on the screen; none while another (an event's) is played or none is loaded. Its times are
// those of its last save, as a side's are: what keeping it puts in the cloud is that save, and a save held off (by the
// welcome back that waits for the player, say) leaves them behind the club.
std::optional<SaveConflictWindow::CompanyStats> StatsOnScreen() {
    const Ref<AssemblySiteSystem> sites = Systems::Find<AssemblySiteSystem>();
    const Ref<AssemblyCompany> company = sites ? sites->CurrentAssemblyCompany() : nullptr;
    if (!company || company->IsEvent()) return std::nullopt;
    SaveConflictWindow::CompanyStats stats;
    stats.Rank = company->PrestigeLevel();
    stats.Coins = company->SoftCurrency.Value();
    stats.Research = company->ResearchPoints.Value();
    for (const auto& site : company->AssemblySites())
        for (const AssemblyLine* line : site->SortedAssemblyLines()) stats.StageLevels += line->Level().Value();
    stats.LastPlayed = company->LastSaveTime();
    stats.PlayTime = stats.LastPlayed - company->SaveStartTime();
    stats.Gold = GameSettings::GetSetting<PlayerInventory>()->HardCurrency.Value();
    return stats;
}

// How often the side that follows the club is written anew: the HUD's cash moves every frame, a label need not.
constexpr double FollowSeconds = 0.25;

}  // namespace

std::string SaveConflictWindow::FormatTimeSpan(TimeSpan timeSpan) {
    // A save begun on the device's clock, before the service's time was known, may end before it began.
    if (timeSpan < TimeSpan::Zero()) timeSpan = TimeSpan::Zero();
    const auto days = static_cast<long long>(timeSpan.TotalDays());
    return fmt::format("{}d {}h {}m", days, timeSpan.Hours(), timeSpan.Minutes());
}

std::string SaveConflictWindow::FormatLastPlayed(DateTime lastPlayed, DateTime now) {
    if (lastPlayed == DateTime()) return "-";
    // The other device's clock may run ahead of this one's.
    const TimeSpan ago = now - lastPlayed;
    if (ago < TimeSpan::FromMinutes(1)) return Localize::Text("save_conflict_just_now");
    const std::string amount = ago < TimeSpan::FromHours(1) ? fmt::format("{}m", ago.Minutes())
                                                            : TimeSpanExtensions::FormatTimeSpanForDisplay(ago, true);
    return Localize::Text("save_conflict_ago", {{"TIME", amount}});
}

std::string SaveConflictWindow::GetStatsText(const CompanyStats& stats) const {
    const Ref<TimeSystem> clock = Systems::Find<TimeSystem>();
    const DateTime now = clock ? clock->GetCurrentTime() : DateTime::UtcNow();
    const auto fill = [&](std::string_view pattern) {
        return fmt::format(fmt::runtime(pattern), FormatTimeSpan(stats.PlayTime), stats.Rank, stats.Coins.ToString(),
                           stats.Research, stats.Gold, stats.StageLevels, FormatLastPlayed(stats.LastPlayed, now));
    };
    try {
        return fill(Localize::TextOrItself(statsTemplate));
    } catch (const fmt::format_error& error) {
        // A translation whose placeholders do not read still shows the stats.
        BridgeLog::LogError(fmt::format("The save conflict's stats template does not read: {}", error.what()),
                            LogMessageType::UI_SYSTEM);
        return fill(DefaultStatsTemplate);
    }
}

void SaveConflictWindow::SetData(const CompanyStats& localStats, const CompanyStats& remoteStats) {
    _localStatsLabel->SetText(GetStatsText(localStats));
    _remoteStatsLabel->SetText(GetStatsText(remoteStats));
}

void SaveConflictWindow::ShowKeepRefused(bool refused) {
    if (_keepRefused) _keepRefused->Node().SetActive(refused);
}

void SaveConflictWindow::AddListeners() {
    OnClick(_localButton, [this] { TapLocalSave(); });
    OnClick(_remoteButton, [this] { TapRemoteSave(); });
    // The key is the warning's while it shows: it cancels that.
    _disposables += Systems::Get<BackButtonSystem>()->Back.Subscribe([this] {
        const Ref<Layer> layer = Systems::Get<CanvasUISystem>()->GetLayer(WindowLayer());
        if (layer && layer->WindowOnTop() == Ref<UIWindow>(this)) RemindToChoose();
    });
}

void SaveConflictWindow::RemindToChoose() {
    if (_question) {
        _question->SetText("save_conflict_choose");
        // The amber of what asks for the player's attention.
        _question->SetColor(Color{1.0f, 220 / 255.0f, 74 / 255.0f, 1});
    }
    for (const Ref<Button>& button : {_localButton, _remoteButton}) {
        if (!button) continue;
        SceneObject& node = button->Node();
        Tweens::Kill(node);
        node.SetLocalScale(Vector3(1));
        // Two quick swells of both buttons.
        _disposables +=
            Tweens::Value(node, 1.0f, 1.08f, 0.12f, [&node](float scale) { node.SetLocalScale(Vector3(scale)); })
                .SetEase(Ease::InOutCubic)
                .SetLoops(4, LoopType::Yoyo)
                .AsSubscription();
    }
}

void SaveConflictWindowMediator::SetMediatorData() {
    _typedView->ShowKeepRefused(_data->KeepRefused);
    ShowSides();
}

void SaveConflictWindowMediator::ShowSides() {
    const std::optional<SaveConflictWindow::CompanyStats> onScreen =
        _data->LocalFollowsTheClub ? StatsOnScreen() : std::nullopt;
    _typedView->SetData(onScreen.value_or(StatsOf(_data->LocalSave, _data->LocalGold)),
                        StatsOf(_data->RemoteSave, _data->RemoteGold));
}

void SaveConflictWindowMediator::AddListeners() {
    const Ref<SaveConflictWindowMediator> self(this);
    const auto closeWarning = [] {
        if (const Ref<SaveConflictWarningWindow> warning =
                Systems::Get<CanvasUISystem>()->GetWindowInstance<SaveConflictWarningWindow>())
            CloseWindowCommand(warning->Node()).Execute();
    };
    // Each choice is confirmed behind a locked countdown; only the confirmed one is carried out.
    const auto confirm = [self, closeWarning](const char* oldSave, const char* newSave, bool remote) {
        WarningWindowData warning;
        warning.WaitingTime = TimeSpan::FromSeconds(WarningSeconds);
        warning.OldSaveTranslationKey = oldSave;
        warning.NewSaveTranslationKey = newSave;
        warning.CancelAction = closeWarning;
        warning.OkAction = [self, closeWarning, remote] {
            if (!self) return;
            const std::function<void()> choice =
                remote ? self->_data->UseRemoteCallback : self->_data->UseLocalCallback;
            CloseWindowCommand(self->_typedView->Node()).Execute();
            closeWarning();
            if (choice) choice();
        };
        OpenWindowCommand<SaveConflictWarningWindow, WarningWindowData>(warning, {.forceShow = true}).Execute();
    };
    _disposables += Observables::Interval(FollowSeconds, TimeKind::Real).Subscribe([self](int) {
        if (self && self->_data && self->_data->LocalFollowsTheClub) self->ShowSides();
    });
    _disposables += _typedView->TapLocalSave.Subscribe(
        [confirm] { confirm("save_conflict_cloud_progress", "save_conflict_device_progress", false); });
    _disposables += _typedView->TapRemoteSave.Subscribe(
        [confirm] { confirm("save_conflict_device_progress", "save_conflict_cloud_progress", true); });
}
