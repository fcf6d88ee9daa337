/*
 * Turns a weekly calendar into event companies and keeps the player's standing in the one launched
 * last. The clock yields an event id, the id picks a company from the rotation, and both make up
 * an instance. Launching stores the id and the company's name, and each rank gained in an event
 * company then overwrites the stored rank. Once the calendar has moved on to another id, those
 * stored values decide whether a reward waits, and they must survive until it is claimed.
 * ClearEventCompanyData ends the cycle, and a launch is refused while a reward still waits.
 */
#include "events/company/TimedEventCompanySystem.h"

#include <fmt/format.h>

#include "economy/company/AssemblyCompany.h"
#include "economy/company/AssemblyCompanyConfigs.h"
#include "economy/company/PartialCompanyJson.h"
#include "economy/stats/PlayerStats.h"
#include "economy/systems/AssemblySiteSystem.h"
#include "engine/core/reflection/Describe.h"
#include "events/company/EventCompanySettings.h"
#include "events/company/TimedEventCompanySettings.h"
#include "flow/GameFlowSystem.h"
#include "framework/log/BridgeLog.h"
#include "framework/settings/GameSettings.h"
#include "rewards/objectives/ObjectiveSystem.h"
#include "save/SaveSystem.h"
#include "store/offers/SpecialOfferSystem.h"
#include "ui/animation/AnimationSystem.h"
#include "ui/messages/MessagingSystem.h"
#include "ui/window/CanvasUISystem.h"
#include "ui/window/WindowCommands.h"
#include "windows/events/EventAvailablePopup.h"
#include "windows/events/EventInfoWindow.h"
#include "windows/events/EventNotices.h"
#include "windows/lock/LockView.h"

namespace {

// An event starts at rank 1, so a reward takes at least one rank-up.
constexpr int FirstRankThatPays = 2;
constexpr std::size_t PrizesOnShow = 3;

const TimedEventCompanySettings& Settings() { return *GameSettings::GetSetting<TimedEventCompanySettings>(); }
SaveSystem& Saves() { return *Systems::Get<SaveSystem>(); }

// Empty between two companies.
Ref<AssemblyCompany> LoadedCompany() {
    const Ref<AssemblySiteSystem> sites = Systems::Find<AssemblySiteSystem>();
    return sites ? sites->CurrentAssemblyCompany() : nullptr;
}

bool IsPlaying() { return Systems::Get<GameFlowSystem>()->CurrentGameState() == GameStateEnum::READY; }

}  // namespace

DESCRIBE(TimedEventCompanySystem) { type.Base<TimedEventSystemBase>(); }

void TimedEventCompanySystem::AwakeSystem() {
    if (!HasAnyEventCompanies()) return;
    SingleInstanceTimedEventSystem::AwakeSystem();
    Disposables +=
        EventsManager::AddListener<PrestigeIncreasedGameEvent>([this](const PrestigeIncreasedGameEvent& event) {
            // The home company's rank-ups arrive here too, and must not overwrite the rank that
            // the event's reward is paid from.
            if (event.Company->IsEvent()) SetLastSavedEventPrestige(event.PrestigeLevel);
        });
    Disposables += EventsManager::AddListener<GameplayLoadedGameEvent>(
        [this](const GameplayLoadedGameEvent& event) { OnGameplayLoaded(*event.Company); });
    Disposables += EventsManager::AddListener<ChestAnimationGameEvent>([this](const ChestAnimationGameEvent& event) {
        // A false State is the second chance for a notice that TryShowFinishedNotice held back
        // during a chest animation.
        if (!event.State) TryShowFinishedNotice();
    });
}

void TimedEventCompanySystem::AssignInstance() {
    if (!HasAnyEventCompanies()) return;
    // Taken before the base call replaces it, as the old instance is needed below to tell that an
    // event has ended.
    const InstancePtr previous = CurrentInstance();
    SingleInstanceTimedEventSystem::AssignInstance();

    const int launched = LastLaunchedEventId();
    // Drops an older event that earned nothing. With 14 launched and 21 current, a stored rank of
    // 1 is erased here, while a rank of 3 makes a reward available and stays until it is claimed.
    if (launched > 0 && launched < CurrentInstance()->Id() && !GetIsRewardAvailable()) ClearEventCompanyData(false);
    // The first assignment has no previous instance, and a repeated one has the same id. Neither
    // means that an event has ended.
    if (previous && previous->Id() != CurrentInstance()->Id()) {
        // The name is kept because the notice may have to wait. It is compared with the loaded
        // company, so a player who is at home is not disturbed.
        _finishedCompany = previous->CompanyTemplate()->Name();
        TryShowFinishedNotice();
    }
}

void TimedEventCompanySystem::OnGameplayLoaded(const AssemblyCompany& company) {
    // An event can end during the reload that follows one of its rank-ups.
    if (company.IsEvent())
        TryShowFinishedNotice();
    else
        _finishedCompany.clear();
    // Tried after either kind of load. ReasonNotToAnnounce itself turns the popup down inside an
    // event company.
    TryShowEventAvailablePopup();
}

// Acts when the game is being paused, not when it resumes. The popup is queued first, so that it
// is already among the messages when the next one is triggered.
void TimedEventCompanySystem::OnApplicationPause(bool paused) {
    if (!paused || !IsPlaying()) return;
    TryShowEventAvailablePopup();
    Systems::Get<MessagingSystem>()->TriggerNextMessage();
}

bool TimedEventCompanySystem::HasAnyEventCompanies() const { return Settings().HasAnyEventCompanies(); }

std::vector<Ref<AssemblyCompany>> TimedEventCompanySystem::EventCompaniesOrder() const {
    return Settings().EventCompaniesOrder();
}

bool TimedEventCompanySystem::IsActive() const {
    // With double events neither the weekly window nor the coming-soon banner is consulted.
    if (_calculator.DoubleEvents()) return true;
    return TimedEventCalculator::TimeBetween(StartWeekTime(), EndWeekTime(), Now()) &&
           !Settings().ShowEventsComingSoonBanner();
}

TimeSpan TimedEventCompanySystem::StartWeekTime() const { return Settings().StartWeekTime(); }

TimeSpan TimedEventCompanySystem::EndWeekTime() const { return Settings().EndWeekTime(); }

TimeSpan TimedEventCompanySystem::RemainingTimeToStart() const {
    return TimedEventCalculator::RemainingTimeWeek(Now(), StartWeekTime());
}

TimeSpan TimedEventCompanySystem::RemainingTimeToEnd() const {
    // An end that has already passed gives zero, not a negative time.
    return std::max(GetEventStartEndTimes(GetCurrentOrNextEventId()).End - Now(), TimeSpan::Zero());
}

int TimedEventCompanySystem::CalculateEventId(DateTime now, TimeSpan startWeekTime, TimeSpan endWeekTime) {
    return TimedEventCalculator::CalculateEventId(now, startWeekTime, endWeekTime);
}

int TimedEventCompanySystem::GetCurrentOrNextEventId() const {
    return _calculator.GetCurrentOrNextEventId(StartWeekTime(), EndWeekTime(), Now());
}

int TimedEventCompanySystem::GetNextEventId() const {
    // The second in which an event ends still belongs to it.
    const DateTime afterwards = GetEventStartEndTimes(GetCurrentOrNextEventId()).End.AddSeconds(1);
    return _calculator.GetCurrentOrNextEventId(StartWeekTime(), EndWeekTime(), afterwards);
}

TimedEventCalculator::Dates TimedEventCompanySystem::GetEventStartEndTimes(int id) const {
    return _calculator.GetDatesFromId(id, StartWeekTime(), EndWeekTime());
}

// The id divided by 7 is the week, and the week modulo the size of the rotation is the index. With
// five companies, id 37 gives week 5 and index 0. An empty rotation must leave early, or the
// modulo would divide by zero.
Ref<AssemblyCompany> TimedEventCompanySystem::GetCompanyTemplate(int id) const {
    if (!HasAnyEventCompanies()) return nullptr;
    int week = id / 7;
    // With double events, an id at the beginning of a week takes the company from two places
    // earlier in the rotation: week 5 counts as week 3.
    if (_calculator.DoubleEvents() && TimedEventCalculator::IsWeekBegin(id)) {
        BridgeLog::Log("Current or next TimedEvent index: isAllOps");
        week -= 2;
    }
    const std::vector<Ref<AssemblyCompany>> companies = EventCompaniesOrder();
    // A forced index skips the modulo, so it must lie within the rotation; at() throws for one
    // that does not.
    const int index = forceEventIndex != -1 ? forceEventIndex : week % static_cast<int>(companies.size());
    BridgeLog::Log(fmt::format("Get TImedEventCompanty template with index: {}", index));
    return companies.at(index);
}

TimedEventCompanySystem::InstancePtr TimedEventCompanySystem::GetEventInstance(int id) const {
    const auto [start, end] = GetEventStartEndTimes(id);
    return std::make_shared<TimedEventCompanyInstance>(id, GetCompanyTemplate(id), start, end);
}

// Rebuilds the launched event from the save alone, so it works after a restart and after the
// calendar has moved on. Null means that nothing was launched or that the rotation is empty.
TimedEventCompanySystem::InstancePtr TimedEventCompanySystem::GetLastInstance() {
    const int id = LastLaunchedEventId();
    if (id <= 0 || !HasAnyEventCompanies()) return nullptr;
    // The rotation may have changed since, so the stored name comes first.
    Ref<AssemblyCompany> company =
        GameSettings::GetSetting<AssemblyCompanyConfigs>()->GetCompanyTemplate(LastLaunchedEventCompanyTemplate());
    // Reached when the stored name finds no company, or one that is not an event company. The week
    // of the id then decides.
    if (!company || !company->IsEvent()) company = Settings().CompanyOfWeek(id / 7);
    const auto [start, end] = GetEventStartEndTimes(id);
    return std::make_shared<TimedEventCompanyInstance>(id, company, start, end);
}

TimedEventCompanySystem::InstancePtr TimedEventCompanySystem::GetInstanceToDisplay() {
    return GetIsRewardAvailable() ? GetLastInstance() : CurrentInstance();
}

// The id is stored under this key from the launch on, not just when a reward is due.
// GetIsRewardAvailable tells the two apart.
int TimedEventCompanySystem::LastLaunchedEventId() const {
    return Saves().GetInt(PrefsKeysEnum::EventRewardWaitingForClaim);
}

void TimedEventCompanySystem::SetLastLaunchedEventId(int id) {
    Saves().SaveInt(PrefsKeysEnum::EventRewardWaitingForClaim, PrefsTypeEnum::TimedEvent, id);
}

std::string TimedEventCompanySystem::LastLaunchedEventCompanyTemplate() const {
    return Saves().GetString(PrefsKeysEnum::RewardToClaimEventCompanyName);
}

void TimedEventCompanySystem::SetLastLaunchedEventCompanyTemplate(const std::string& name) {
    Saves().SaveString(PrefsKeysEnum::RewardToClaimEventCompanyName, PrefsTypeEnum::TimedEvent, name);
}

int TimedEventCompanySystem::LastSavedEventPrestige() const {
    // The default matches what ClearEventCompanyData writes, and lies below the first rank that
    // pays.
    return Saves().GetInt(PrefsKeysEnum::LastSavedEventPrestige, 1);
}

void TimedEventCompanySystem::SetLastSavedEventPrestige(int rank) {
    Saves().SaveInt(PrefsKeysEnum::LastSavedEventPrestige, PrefsTypeEnum::TimedEvent, rank);
}

// Asks the loaded company first and the stored text second. A text that is empty or does not parse
// counts as rank 1.
int TimedEventCompanySystem::GetEventCompanyRank() const {
    if (const Ref<AssemblyCompany> company = LoadedCompany(); company && company->IsEvent())
        return company->PrestigeLevel();
    const std::string text = Saves().GetString(PrefsKeysEnum::CompanyEvent);
    const auto stored = text.empty() ? std::nullopt : PartialCompanyJson::Parse(text);
    return stored ? stored->PrestigeLevel() : 1;
}

void TimedEventCompanySystem::LaunchEventCompany() {
    const InstancePtr event = CurrentInstance();
    // A launch during a waiting reward would erase or overwrite the id, name and rank from which
    // that reward is paid.
    if (!event || !event->IsActive() || GetIsRewardAvailable()) return;
    // Must come before the two setters, because clearing resets the id and the name as well. Going
    // back into the same event skips it and so keeps the progress.
    if (LastLaunchedEventId() != event->Id()) ClearEventCompanyData(false);
    SetLastLaunchedEventId(event->Id());
    SetLastLaunchedEventCompanyTemplate(event->CompanyTemplate()->Name());
    // The rotation can bring the same company round again, and a name left here would then report
    // the new event as finished.
    _finishedCompany.clear();
    Systems::Get<GameFlowSystem>()->LoadGameplay(event->CompanyTemplate(), true);
}

// True once a launched event that reached a paying rank is no longer the calendar's. With 14
// launched at rank 3, this is false while the id is 14 and true when it becomes 21.
bool TimedEventCompanySystem::GetIsRewardAvailable() const {
    const int launched = LastLaunchedEventId();
    return launched != 0 && LastSavedEventPrestige() >= FirstRankThatPays && launched != GetCurrentOrNextEventId();
}

// A normal return counts as claimed, while OperationCanceled leaves the stored event in place for
// another try. The instance is taken by value, so the coroutine keeps it alive across its waits.
Task<> TimedEventCompanySystem::ClaimAllAvailableRewardsAsync(InstancePtr instance) {
    // To report it as claimed would erase an event that is still being played.
    if (!instance->IsFinished()) throw OperationCanceled();
    const int rank = LastSavedEventPrestige();
    // Nothing was earned, so the event may count as settled without asking for a standing.
    if (rank < FirstRankThatPays) co_return;

    // The result has two layers. An empty outer one means that the wait was cancelled; a null
    // inner one means that the standing is known but brings no prize.
    const auto bracket = co_await instance->TryGetRewardFromScore().SuppressCancellation();
    if (!bracket) {
        EventNotices::ShowNoStanding();
        throw OperationCanceled();
    }
    // Milestones are paid only after the standing has arrived. If they were paid before the wait,
    // a cancelled one would let the next try pay them again.
    for (const MilestoneRewardContainer* milestone : instance->GetRewardsForRank(rank)) milestone->Claim();
    if (*bracket) (*bracket)->Claim();
    // The lock covered the wait for the standing. The prizes are tapped through, and it would lie over them.
    LockView::Unlock();
    co_await AnimationSystem::WaitForAnimationsToEnd();
}

// Puts the stored rank, name and id back to their starting values, then drops the saved company
// and the progress other systems hold.
void TimedEventCompanySystem::ClearEventCompanyData(bool saveData) {
    SetLastSavedEventPrestige(1);
    SetLastLaunchedEventCompanyTemplate("");
    SetLastLaunchedEventId(0);
    BridgeLog::Log("Clear event data");
    // The empty text is for the cloud's copy.
    Saves().SaveString(PrefsKeysEnum::CompanyEvent, PrefsTypeEnum::ProductionSite, "");
    Saves().ClearKey(PrefsKeysEnum::CompanyEvent);
    Systems::Get<ObjectiveSystem>()->ClearData(true);
    GameSettings::GetSetting<PlayerStats>()->ClearData(true);
    Systems::Get<SpecialOfferSystem>()->ResetEventSpecialOffers();
    // AssignInstance and LaunchEventCompany pass false and leave the write to a later save.
    // ClearLastInstanceData passes true, so the reset is written out at once.
    if (saveData) Saves().SaveToPersistentLocation();
}

std::shared_ptr<EventInfoData> TimedEventCompanySystem::GetEventInfoData(const InstancePtr& instance) const {
    auto data = std::make_shared<EventInfoData>();
    // The list holds pointers, not copies, so the prizes must outlive the data. Prizes after the
    // third are left out.
    for (const LeaderboardRewardContainer& prize : instance->EventSettings().LeaderboardRewards())
        if (data->Rewards.size() < PrizesOnShow) data->Rewards.push_back(&prize);
    data->CurrentRankMainComp = LoadedCompany()->PrestigeLevel();
    data->ImageSprite = instance->EventImage();
    data->NameLocKey = instance->EventName();
    data->DescLocKey = instance->EventDescriptionKey();
    data->EventInstance = instance;
    data->RewardAvailable = GetIsRewardAvailable();
    // Stays true until LaunchEventCompany has stored this event's id.
    data->FirstEventLaunch = LastLaunchedEventId() != instance->Id();
    data->RequiredRank = Settings().RequiredRank();
    return data;
}

void TimedEventCompanySystem::OpenEventCompanyPopup(const InstancePtr& instanceToOpen, bool closeRemoveLast) {
    // The banner comes before the instance check, so the coming-soon notice shows even when there
    // is an event to open.
    if (Settings().ShowEventsComingSoonBanner()) return EventNotices::ShowComingSoon();
    const OpenWindowOptions options{.forceShow = true, .closeRemoveLast = closeRemoveLast, .closeIfDuplicated = true};
    if (!instanceToOpen) return EventNotices::ShowNoEvent(options);
    OpenWindowCommand<IEventInfoWindow, EventInfoData>(GetEventInfoData(instanceToOpen), options).Execute();
}

// The order matters: without a rotation CurrentInstance is null, and the company must be known
// before it is asked anything. The texts only feed the log, and the first obstacle found is the
// one reported.
std::string_view TimedEventCompanySystem::ReasonNotToAnnounce() const {
    if (!HasAnyEventCompanies()) return "HasAnyEventCompanies == false";
    const Ref<AssemblyCompany> company = LoadedCompany();
    if (!company) return "no company";
    if (company->IsEvent()) return "fail 1";
    if (!CurrentInstance()->IsActive()) return "fail 2";
    if (Settings().ShowEventsComingSoonBanner()) return "fail 3";
    if (company->PrestigeLevel() < Settings().RequiredRank()) return "fail 4";
    // LaunchEventCompany would refuse the new event for as long as the old reward waits.
    if (GetIsRewardAvailable()) return "fail 5";
    if (Systems::Get<CanvasUISystem>()->GetWindowInstance<EventAvailablePopup>()) return "already open";
    return {};
}

void TimedEventCompanySystem::TryShowEventAvailablePopup() {
    if (const std::string_view reason = ReasonNotToAnnounce(); !reason.empty())
        return BridgeLog::Log(fmt::format("TryShowEventAvailablePopup {}", reason), LogMessageType::UI);

    // Later events have higher ids, so a smaller stored id means this one is still unannounced: 14
    // against 21 is news, 21 against 21 is not. Queuing the popup does not store the id;
    // SetPopupDisplayed does.
    const bool isNews = Saves().GetInt(PrefsKeysEnum::EventAvailablePopupLastDisplayedId) < CurrentInstance()->Id();
    BridgeLog::Log(fmt::format("TryShowEventAvailablePopup success {} ", isNews), LogMessageType::UI);
    if (!isNews) return;
    Systems::Get<MessagingSystem>()->AddMessage(
        OpenWindowCommand<EventAvailablePopup, EventInfoData>(GetEventInfoData(CurrentInstance())).Request());
}

void TimedEventCompanySystem::SetPopupDisplayed() {
    Saves().SaveInt(PrefsKeysEnum::EventAvailablePopupLastDisplayedId, PrefsTypeEnum::TimedEvent,
                    CurrentInstance()->Id());
}

// Speaks up only to a player who is still inside the company that has ended. It may be called at
// any moment, as it does nothing when the game is not ready or another company is loaded.
void TimedEventCompanySystem::TryShowFinishedNotice() {
    const Ref<AssemblyCompany> company = LoadedCompany();
    if (!IsPlaying() || !company || company->Name() != _finishedCompany) return;
    // A rank's chest and show belong to the event, and would play on at home: the notice waits for their end.
    if (Systems::Get<AnimationSystem>()->IsPlayingChestAnimation()) return;
    EventNotices::ShowFinished();
}
