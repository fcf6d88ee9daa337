#include "flow/saving/GameStateSaver.h"

#include <algorithm>

#include "backend/game/PlayFabDataPointSystem.h"
#include "economy/company/AssemblyCompany.h"
#include "economy/systems/AssemblySiteSystem.h"
#include "engine/app/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/core/async/ScopeExit.h"
#include "engine/storage/KeyValueStore.h"
#include "flow/saving/PeriodicSaveSystem.h"
#include "framework/events/EventsManager.h"
#include "framework/log/BridgeLog.h"
#include "framework/settings/GameSettings.h"
#include "framework/systems/Systems.h"
#include "platform/analytics/AnalyticsJournal.h"
#include "save/SaveSettings.h"
#include "save/SaveSystem.h"
#include "windows/toast/OpenToastCommand.h"

namespace {

void Trace(std::string_view message) {
    BridgeLog::Log(fmt::format("SaveCurrentGameStateAsync 2 - {}", message), LogMessageType::GAME_FLOW);
}

// Time for the way up to the cloud, beyond the upload batch.
constexpr double UploadMarginSeconds = 30;

// How soon a game that plays on will have saved again and sent that save up: its next periodic save, the cloud's
// upload batch and the way there. A device that takes this save meanwhile knows that this one may be playing still.
TimeSpan NextSaveWithin() {
    double seconds = PeriodicSaveSystem::SingleDeviceSaveEta;
    if (const auto periodic = Systems::Find<PeriodicSaveSystem>()) seconds = periodic->SecondsToNextSave();
    if (const auto cloud = Systems::Find<PlayFabDataPointSystem>()) seconds += cloud->SaveBatchPeriod();
    return TimeSpan::FromSeconds(seconds + UploadMarginSeconds);
}

}  // namespace

Task<> GameStateSaver::Save(std::optional<std::string> saveId, bool playStops) {
    const Ref<AssemblySiteSystem> sites = Systems::Find<AssemblySiteSystem>();
    const Ref<AssemblyCompany> company = sites ? sites->CurrentAssemblyCompany() : nullptr;
    if (!company) co_return Refuse("there is no AssemblyCompany cancel current save -> return");

    GameSettings::GetSetting<SaveSettings>()->SaveGameId = saveId.value_or(SaveSettings::DefaultSaveId);
    if (!MayStart() || _suspended) {
        _saveOwed = true;
        // A line of its own says who holds saving off, where anyone does.
        co_return Refuse("saving saving disabled cancel -> return", Holders());
    }
    if (const std::optional<Refusal> refused = std::exchange(_refusal, std::nullopt))
        Trace(fmt::format("saving again after {} refusal(s) in {:.1f} s ({})", refused->count,
                          Time::RealTime() - refused->since, refused->reason));

    // This snapshot covers whatever an earlier save still owed.
    _saveOwed = false;
    const bool carriesWhatIsHeld = std::exchange(_carriesWhatIsHeld, false);
    const Subscription hold = Application::Hold("the save");
    // Until its pieces are all in the store and flushed, nobody else's flush may take some of them to disk.
    if (!_storeHold) _storeHold = Engine::Get<KeyValueStore>().Hold();
    const int run = ++_latestRun;
    ++_running;
    const ScopeExit finish([this] {
        if (--_running > 0 || !std::exchange(_askedWhileRunning, false)) return;
        // Owed, so that it also waits if saving has been switched off meanwhile.
        _saveOwed = true;
        SaveIfOwed();
    });

    if (const auto periodic = Systems::Find<PeriodicSaveSystem>(); periodic && !std::exchange(_keepsPace, false))
        periodic->UpdateNextSaveTime();
    company->PlaysOnFor(playStops ? std::nullopt : std::optional(NextSaveWithin()));
    const bool uploadsAtOnce = std::exchange(_uploadsAtOnce, false);
    Trace("SaveElements");
    std::vector<Task<>> pieces = SaveElements(company->IsEvent(), carriesWhatIsHeld);
    // What the analytics heard until now goes to disk with this state of play, and only with it.
    Engine::Get<AnalyticsJournal>().TakeIntoSave();
    EventsManager::SendEvent<GameStateCapturedGameEvent>();
    // What was asked for until now is in this snapshot.
    _askedWhileRunning = false;
    const bool cutShort = co_await WhenAll(std::move(pieces)).SuppressCancellation();

    // Some pieces may be the newer save's by now, and the disk must never hold a mixture.
    if (run != _latestRun) co_return Trace("Save Cancellation Requested ;-> return");
    if (cutShort) {
        // Writing what the other pieces stored would mix this snapshot with an older one, so it waits in memory for the
        // next save, which is owed from now on.
        _saveOwed = true;
        co_return BridgeLog::LogWarning("The save was cut short before it was written: the next save will write it",
                                        LogMessageType::GAME_FLOW);
    }
    const bool flushed = Systems::Get<SaveSystem>()->SaveWholeToPersistentLocation(uploadsAtOnce);
    // Whole now, on disk or waiting in the store for the next flush.
    _storeHold.Dispose();
    if (flushed) co_return Trace("Save To Persistent Location -> Completed");
    // The next save tries again, but only the player can make room for it.
    if (!Application::IsQuitting()) OpenToastCommand::OfKey("save_failed").Execute();
}

void GameStateSaver::SetEnabled(bool enabled) {
    _enabled = enabled;
    SaveIfOwed();
}

bool GameStateSaver::MayStart() const {
    return _enabled && std::ranges::all_of(_holds, [this](const auto& held) {
               return _carriesWhatIsHeld && held.second.passedByACarryingSave;
           });
}

Subscription GameStateSaver::Hold(std::string holder, bool passedByACarryingSave) {
    const int id = ++_lastHold;
    _holds.emplace(id, Holding{std::move(holder), passedByACarryingSave});
    return Subscription([saver = Ref(this), id] {
        if (!saver) return;
        saver->_holds.erase(id);
        saver->SaveIfOwed();
    });
}

void GameStateSaver::Resume() {
    _suspended = false;
    SaveIfOwed();
}

void GameStateSaver::SaveIfOwed() {
    if (MayStart() && !_suspended && std::exchange(_saveOwed, false)) SaveLatest();
}

void GameStateSaver::Refuse(std::string reason, const std::string& holders) {
    // A request that is refused again for the same reason (one every frame, while a window holds saving) is counted,
    // not logged: the line of its start and the one of its end tell it all.
    if (_refusal && _refusal->reason == reason && _refusal->holders == holders) {
        ++_refusal->count;
        return;
    }
    Trace(reason);
    if (!holders.empty()) BridgeLog::Log("Saving is held off by " + holders, LogMessageType::GAME_FLOW);
    _refusal = Refusal{.reason = std::move(reason), .holders = holders, .since = Time::RealTime()};
}

std::string GameStateSaver::Holders() const {
    std::string names;
    for (const auto& [id, held] : _holds) names += (names.empty() ? "" : ", ") + held.holder;
    return names;
}
