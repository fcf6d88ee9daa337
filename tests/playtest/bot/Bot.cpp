#include "playtest/bot/Bot.h"

#include <fstream>

#include "economy/calculators/UpgradableExtensions.h"
#include "economy/company/AssemblyCompany.h"
#include "economy/line/AssemblyLine.h"
#include "economy/site/AssemblySite.h"
#include "engine/app/Application.h"
#include "framework/systems/Systems.h"
#include "playtest/GameReport.h"
#include "playtest/Sight.h"
#include "playtest/bot/Diary.h"
#include "playtest/bot/Hands.h"
#include "playtest/bot/Investments.h"
#include "rewards/CurrentCompany.h"
#include "rewards/objectives/ObjectiveSystem.h"
#include "rewards/recurring/RecurringFreeRewardSystem.h"
#include "rewards/recurring/RecurringReward.h"
#include "tutorial/TutorialGuide.h"

namespace {

// All in seconds.
constexpr double Pause = 0.3;
// What an objective asks for is saved up for once it is this near.
constexpr double SavingUp = 30;
// A longer wait is spent away from the game.
constexpr double Patience = 600;
constexpr double PatienceForChests = 300;
// Rewards are still flying to their counters for a while after a window has closed.
constexpr double LastLook = 20;
constexpr double LongestAbsence = 4 * 3600;
// What the game did not let it do is left alone for this long.
constexpr double Shelving = 15;
// Then the bot looks elsewhere for a while.
constexpr int MostTapsOnOneArrow = 6;
// What the tutorial shows has come to rest after this long.
constexpr double SecondsToRest = 0.8;
// Time away earns a quarter.
constexpr double AbsencePerSecond = 4;
// How often the diary looks at the club during an errand.
constexpr double Glance = 0.5;

// A wait as long as this is told in the log.
constexpr double LongWait = 30;

constexpr const char* PromotionErrand = "promotion";
constexpr const char* FreeChestErrand = "free chest";

class Bot {
public:
    Bot(Playtest& game, std::filesystem::path tutorialShots)
        : _game(game), _hands(game), _diary(game), _tutorialShots(std::move(tutorialShots)) {
        _game.Watch([this](bool beforeInput) {
            LookOn();
            TakeDueShot(beforeInput);
        });
    }
    Bot(const Bot&) = delete;
    Bot& operator=(const Bot&) = delete;
    ~Bot() { _game.Watch({}); }

    Playtest::Answer PlayTo(int rank, std::optional<double> playSeconds) {
        while (!HasReached(rank) && !HasPlayed(playSeconds)) {
            if (Application::IsQuitting()) throw PlaytestFailure("the game quit under the bot's hands");
            _diary.CheckForProgress();
            if (!TakeTurn()) _game.Wait(Pause);
        }
        TakeDueShot(true);
        return _diary.Ranks();
    }

private:
    static AssemblyCompany& Company() { return CurrentCompany::Get(); }
    static double Cash() { return Company().SoftCurrency.Value().mainValue; }
    static bool CanAfford(const Purchase& purchase) { return BigValue(purchase.Price()) <= BigValue(Cash()); }

    // What goes on while an errand takes its time, for the diary; not while the player is away.
    void LookOn() {
        if (_isAway || _game.Seconds() < _nextGlance || !GameReport::IsReady()) return;
        _nextGlance = _game.Seconds() + Glance;
        NoteProgress();
    }

    bool HasPlayed(std::optional<double> seconds) const {
        return seconds && _diary.SecondsPlayed() >= *seconds && GameReport::IsReady() && !Hands::IsClubCovered();
    }

    bool HasReached(int rank) {
        if (!GameReport::IsReady()) return false;
        NoteProgress();
        return Company().PrestigeLevel() >= rank && !Hands::IsClubCovered();
    }

    // A long wait is told in the log as it ends, with the cash and the next purchase, which is how to find what
    // holds a rank's opening.
    void NoteProgress() {
        const double waited = _diary.Note(Company(), IsOccupied());
        if (waited < LongWait) return;
        const Wishes wishes = Wishes::Of(Company());
        const std::optional<Purchase> next = NextPurchase(wishes);
        EngineLog::Info(fmt::format("The bot, at rank {}, waited {:.0f} seconds; then {} cash, its next purchase {}",
                                    Company().PrestigeLevel(), waited, BigValue(Cash()).ToString(),
                                    next ? fmt::format("{} at {}", ErrandOf(*next), BigValue(next->Price()).ToString())
                                         : std::string("nothing to buy")));
    }

    // Whether the player is doing, or could do now, what their plan is made of: what the tutorial asks, a claim, a
    // rank-up, a free chest, a promotion or the next purchase, and the windows that come up. Keeping shows going
    // and catching drones is what a player does while waiting; so is a level that the plan would not buy.
    bool IsOccupied() {
        if (_onErrand || Hands::IsClubCovered()) return true;
        if (IsClaimDue() || Systems::Get<ObjectiveSystem>()->IsRankUpReached() || IsFreeChestWaiting()) return true;
        const Wishes wishes = Wishes::Of(Company());
        if (!IsShelved(PromotionErrand) && !Investments::Promotions(Company(), wishes).empty()) return true;
        const std::optional<Purchase> purchase = NextPurchase(wishes);
        return purchase && CanAfford(*purchase);
    }

    // Runs one of the plan's errands, which the diary counts as play.
    bool AsErrand(const std::function<bool()>& errand) {
        const bool before = std::exchange(_onErrand, true);
        const bool done = errand();
        _onErrand = before;
        return done;
    }

    // Does the one thing that matters most now, or nothing.
    bool TakeTurn() {
        // The privacy question comes before the club, while the game loads.
        if (!GameReport::IsReady() && AsErrand([&] { return _hands.AcceptPrivacy(); })) return true;
        // The tutorial points at the rank-up button too, but knows nothing of the question that follows.
        if (!Hands::IsClubCovered() && GameReport::IsReady() && AsErrand([&] { return RankUp(); })) return true;
        if (AsErrand([&] { return FollowTutorial(); })) return true;
        if (Hands::IsClubCovered()) {
            _lastCovered = _game.Seconds();
            return AsErrand([&] { return _hands.Dismiss(); });
        }
        // The HUD slides back in first.
        if (_game.Seconds() - _lastCovered < Pause) return false;
        if (!GameReport::IsReady()) return false;
        if (AsErrand([&] { return Claim() || RankUp(); }) || CatchDrone() || AsErrand([&] { return TakeFreeChest(); }))
            return true;
        const Wishes wishes = Wishes::Of(Company());
        return StartMainShows(wishes) || AsErrand([&] { return Promote(wishes) || Shop(wishes); }) ||
               StartShowsInSight() || Leave(wishes);
    }

    // What the tutorial asks for comes first: a tap where its arrow points, or anywhere once the host has spoken.
    // Where it asks for nothing, what it has locked cannot be tapped, and the bot plays on as usual.
    bool FollowTutorial() {
        if (!TutorialGuide::IsRunning()) return false;
        Photograph();
        if (TutorialGuide::WaitsForTap()) {
            _hands.TapToContinue();
            return true;
        }
        const std::vector<Vector2> arrows = TutorialGuide::ArrowTargets();
        if (arrows.empty()) return false;
        // An arrow that taps do not move may wait for something else.
        const bool same = _lastArrow && glm::distance(*_lastArrow, arrows.front()) < 4;
        _arrowTaps = same ? _arrowTaps + 1 : 0;
        _lastArrow = arrows.front();
        return Attempt("tutorial arrow", [&] {
            if (_arrowTaps < MostTapsOnOneArrow) return _hands.TapShown(arrows.front());
            _arrowTaps = 0;
            return false;
        });
    }

    // What the tutorial asks, as a player sees it: the windows and where the arrow points, roughly.
    static std::string TutorialScene() {
        std::string scene = TutorialGuide::WaitsForTap() ? "tap " : "";
        for (const Vector2& target : TutorialGuide::ArrowTargets())
            scene += fmt::format("arrow {} {} ", Math::RoundToInt(target.x / 40), Math::RoundToInt(target.y / 40));
        const Playtest::Answer state = GameReport::State();
        for (const auto& window : state["windows"]) scene += window.get<std::string>() + " ";
        return scene;
    }

    // Something new is asked: its picture is taken once it has come to rest, or else just before the bot acts, as the
    // bot saw it then. Waiting for it would make a run with pictures play differently from one without.
    void Photograph() {
        if (_tutorialShots.empty() || _shotDue || TutorialScene() == _lastTutorialScene) return;
        _shotDue = _game.Seconds() + SecondsToRest;
    }

    void TakeDueShot(bool beforeInput) {
        if (!_shotDue || (!beforeInput && _game.Seconds() < *_shotDue)) return;
        _shotDue.reset();
        _lastTutorialScene = TutorialScene();
        std::filesystem::create_directories(_tutorialShots);
        const std::filesystem::path shot = _tutorialShots / fmt::format("{:03}.png", _tutorialShotCount++);
        _game.Shot(shot);
        // What a player could not read or reach there.
        const Playtest::Answer seen = Sight::See();
        for (const auto& fault : seen["faults"])
            EngineLog::Info(fmt::format("{}: {}", shot.filename().string(), fault.get<std::string>()));
        // And what lay in the way there, a line for each picture, for the walk over the screens to judge.
        std::ofstream(_tutorialShots / "overlaps.jsonl", std::ios::app)
            << Playtest::Answer{{"shot", shot.filename().string()},
                                {"rank", Company().PrestigeLevel()},
                                {"overlaps", Sight::Overlaps()["overlaps"]}}
                   .dump()
            << '\n';
    }

    // Runs the errand unless it has failed lately.
    bool Attempt(const std::string& errand, const std::function<bool()>& run) {
        if (IsShelved(errand)) return false;
        _hands.TakeMiss();
        if (run()) return true;
        const std::string why = _hands.TakeMiss();
        EngineLog::Info("The bot has failed at: " + errand + (why.empty() ? "" : ": " + why));
        _shelvedUntil[errand] = _game.Seconds() + Shelving;
        return true;
    }

    // For the log of a failed errand.
    bool Missed(std::string why) {
        _hands.Miss(std::move(why));
        return false;
    }

    bool IsShelved(const std::string& errand) const {
        const auto until = _shelvedUntil.find(errand);
        return until != _shelvedUntil.end() && _game.Seconds() < until->second;
    }

    static bool IsClaimDue() {
        const auto isDue = [](const ObjectivePtr& shown) {
            return shown->GetRewardState() == RewardState::ToBeClaimed;
        };
        return std::ranges::any_of(Systems::Get<ObjectiveSystem>()->CurrentPrestigeObjectives, isDue);
    }

    bool Claim() { return IsClaimDue() && _hands.Tap("TopHudView/Claim"); }

    bool RankUp() {
        if (!Systems::Get<ObjectiveSystem>()->IsRankUpReached() || !_hands.Tap("TopHudView/RankUp")) return false;
        _hands.TapSoon("Confirm");
        return true;
    }

    bool CatchDrone() { return _hands.Tap("Drone"); }

    // An event club's store offers the event's own free chest, which counts apart from the main club's.
    static RecurringReward& FreeChests() {
        const RecurringRewardType type =
            Company().IsEvent() ? RecurringRewardType::FreeBoxEvent : RecurringRewardType::FreeChest;
        return *Systems::Get<RecurringFreeRewardSystem>()->GetRecurringReward(type);
    }

    bool IsFreeChestWaiting() const {
        return FreeChests().NumberOfRewards().Value() > 0 && !IsShelved(FreeChestErrand) && _hands.CanTap("Store");
    }

    // Taken only once the count has gone down.
    bool TakeFreeChest() {
        const int waiting = FreeChests().NumberOfRewards().Value();
        const auto taken = [&] { return FreeChests().NumberOfRewards().Value() < waiting; };
        return waiting > 0 && _hands.CanTap("Store") && Attempt(FreeChestErrand, [&] {
                   return _hands.Tap("Store") && _hands.TapInList("FreeChest") && _hands.WaitFor(taken, 1);
               });
    }

    bool Promote(const Wishes& wishes) {
        const auto managers = Investments::Promotions(Company(), wishes);
        if (managers.empty()) return false;
        return Attempt(PromotionErrand, [&] {
            const Ref<ManagerConfig> manager = managers.front();
            const int level = manager->Level;
            if (!_hands.TapSoon("Managers")) return Missed("the managers' button could not be tapped");
            if (!_hands.TapInList(manager->ExportID)) return false;
            if (!_hands.TapSoon("Promote")) return Missed("there was no promote button to tap");
            return manager->Level > level ||
                   Missed(fmt::format("promoting {} at level {} did nothing", manager->ExportID, level));
        });
    }

    static std::vector<AssemblyLine*> IdleStages() {
        std::vector<AssemblyLine*> idle;
        for (const auto& site : Company().AssemblySites())
            for (AssemblyLine* line : site->GetUnlockedLines())
                if (!line->IsAutomated() && !line->ProductionOngoing.Value()) idle.push_back(line);
        return idle;
    }

    bool StartShow(const AssemblyLine& line) {
        return Attempt("show " + line.ManageableID().ToString(), [&] { return _hands.TapInClub(line, "StageTap"); });
    }

    // Those that are worth the way. Every other turn at most, or short shows would leave no time for anything else.
    bool StartMainShows(const Wishes& wishes) {
        if (std::exchange(_startedShow, false)) return false;
        const double worthwhile = Investments::Income(Company()) / 4;
        for (AssemblyLine* line : IdleStages() | std::views::reverse) {
            const bool wished = std::ranges::count(wishes.shows, Ref<AssemblyLine>(line)) > 0;
            if ((wished || line->BaseIncomePerSecond.Value() > worthwhile) && StartShow(*line))
                return _startedShow = true;
        }
        return false;
    }

    bool StartShowsInSight() {
        return std::ranges::any_of(IdleStages(), [this](const AssemblyLine* line) {
            return _hands.IsInSight(*line, "StageTap") && StartShow(*line);
        });
    }

    static std::string ErrandOf(const Purchase& purchase) {
        return "buy " + purchase.element->ManageableID().ToString();
    }

    static double SecondsUntil(const Purchase& purchase) {
        return CanAfford(purchase) ? 0 : (purchase.Price() - Cash()) / Investments::Income(Company());
    }

    // What it failed to buy a moment ago is left alone for a while, unless `retrying` it.
    std::optional<Purchase> NextPurchase(const Wishes& wishes, bool retrying = false) const {
        const auto isPossible = [&](const Purchase& purchase) { return retrying || !IsShelved(ErrandOf(purchase)); };
        const auto wished = std::ranges::find_if(wishes.purchases, isPossible);
        std::optional<Purchase> goal;
        if (wished != wishes.purchases.end() && SecondsUntil(*wished) < SavingUp) {
            goal = *wished;
        } else {
            const std::vector<Purchase> trifles = Investments::Trifles(Company());
            if (const auto trifle = std::ranges::find_if(trifles, isPossible); trifle != trifles.end()) return *trifle;
            const std::vector<Purchase> investments = Investments::Ranked(Company());
            if (const auto best = std::ranges::find_if(investments, isPossible); best != investments.end())
                goal = *best;
            else if (wished != wishes.purchases.end())
                goal = *wished;
        }
        // A player saving up still buys the levels that pay for themselves before the goal could be had.
        if (!goal || CanAfford(*goal)) return goal;
        const std::vector<Purchase> meanwhile = Investments::WhileSaving(Company(), *goal);
        if (const auto now = std::ranges::find_if(meanwhile, isPossible); now != meanwhile.end()) return *now;
        return goal;
    }

    bool Shop(const Wishes& wishes) {
        const std::optional<Purchase> purchase = NextPurchase(wishes);
        return purchase && CanAfford(*purchase) && Attempt(ErrandOf(*purchase), [&] { return Buy(*purchase); });
    }

    bool Buy(const Purchase& purchase) {
        const Ref<AssemblyElement>& element = purchase.element;
        const int before = element->Level().Value();
        if (before == 0) {
            if (!_hands.TapInClub(*element, "UnlockButton")) return false;
            return _hands.WaitFor([&] { return element->Level().Value() > 0; }, 1) ||
                   Missed("the tap on its open button bought nothing");
        }
        if (!_hands.TapInClub(*element, "LevelButton")) return false;
        if (!_hands.WaitForWindow()) return Missed("the tap on its level button opened no window: " + _hands.LastTap());
        while (element->Level().Value() < purchase.level && BuyStep(*element, purchase.level)) {
        }
        return element->Level().Value() > before;
    }

    // Buys the largest of the window's steps that does not go past the level.
    bool BuyStep(AssemblyElement& element, int level) {
        const int before = element.Level().Value();
        const std::vector<UpgradeSteps::Step> steps = element.GetUpgradeSteps().AllSteps(element);
        const auto useful = [&](const UpgradeSteps::Step& step) {
            return before + step.amount <= level && CanAfford({&element, before + step.amount}) ? step.amount : 0;
        };
        const auto best = std::ranges::max_element(steps, {}, useful);
        if (useful(*best) == 0)
            return Missed(fmt::format("at level {} the window offers no step it can pay for", before));
        const auto isChosen = [&] { return useful(steps[element.UpgradeAmountStep().Value()]) == useful(*best); };
        for (std::size_t taps = 0; taps < steps.size() && !isChosen(); ++taps)
            if (!_hands.Tap("Step")) break;
        if (!_hands.Tap("Upgrade"))
            return Missed(fmt::format("at level {} the upgrade button could not be tapped", before));
        return element.Level().Value() > before ||
               Missed(fmt::format("at level {} the upgrade bought nothing", before));
    }

    // A player away comes back for the next level that an objective asks for, if that can be had before the
    // purchase that sent them away.
    static std::optional<Purchase> Sooner(std::optional<Purchase> purchase, const Wishes& wishes) {
        for (const Purchase& wished : wishes.purchases) {
            const Purchase next{wished.element, wished.element->Level().Value() + 1};
            if (!purchase || next.Price() < purchase->Price()) purchase = next;
        }
        return purchase;
    }

    bool Leave(const Wishes& wishes) {
        if (_game.Seconds() - _lastCovered < LastLook) return false;
        // A sum that the club earns or carries within minutes is waited for, whatever the next purchase costs.
        if (wishes.sumLeft > 0 && wishes.sumLeft / Investments::Income(Company()) < Patience) return false;
        double seconds = 0;
        std::string reason;
        if (!wishes.worthStaying && _diary.SecondsSinceClaim() > PatienceForChests) {
            if (const auto next = FreeChests().TimeToNextReward()) seconds = next->TotalSeconds() + 1;
            reason = "the free chest";
        } else if (const auto purchase = Sooner(NextPurchase(wishes, true), wishes);
                   purchase && SecondsUntil(*purchase) > Patience) {
            // What a tap failed to buy a moment ago is still the thing to buy: a player taps again rather than leave
            // the game for the next thing on the list.
            // Only stages with a manager earn meanwhile.
            const double income = Company().GetIncomePerSecond().mainValue;
            if (income > Investments::Income(Company()) / 2)
                seconds = (purchase->Price() - Cash()) / income * AbsencePerSecond;
            reason = ErrandOf(*purchase);
        }
        if (seconds <= 0) return false;
        seconds = std::min(seconds, LongestAbsence);
        // What a pace table needs to tell a rank that waits for money from one that waits for a chest.
        EngineLog::Info(fmt::format("The bot goes away for {:.0f} minutes, for {}", seconds / 60, reason));
        _isAway = true;
        _game.Away(seconds);
        _diary.NoteAbsence(seconds);
        _isAway = false;
        _game.Wait(1);
        return true;
    }

    Playtest& _game;
    Hands _hands;
    Diary _diary;
    std::map<std::string, double> _shelvedUntil;
    double _lastCovered = 0;
    double _nextGlance = 0;
    bool _isAway = false;
    bool _onErrand = false;
    bool _startedShow = false;
    std::filesystem::path _tutorialShots;
    std::string _lastTutorialScene;
    std::optional<double> _shotDue;
    int _tutorialShotCount = 0;
    std::optional<Vector2> _lastArrow;
    int _arrowTaps = 0;
};

}  // namespace

Playtest::Answer RunBot(Playtest& game, int rank, const std::filesystem::path& tutorialShots,
                        std::optional<double> playSeconds) {
    return Bot(game, tutorialShots).PlayTo(rank, playSeconds);
}
