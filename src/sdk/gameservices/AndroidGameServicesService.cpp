/*
 * Carries the sign-in, the player's identity, achievements and scores between the game and the
 * platform object. A sign-in starts in OnInitialize or LogIn, passes through StartSignIn to the
 * platform, and comes back through OnGameServiceLogin, which raises one of the two login events.
 * Questions about the account first check that the platform is available or the player signed in,
 * and otherwise give a fallback value. Reports and leaderboard screens go to the platform without
 * that check.
 */
#include "sdk/gameservices/AndroidGameServicesService.h"

#include "engine/core/Engine.h"
#include "engine/core/reflection/Describe.h"
#include "platform/gameservices/GameServicesPlatform.h"
#include "sdk/core/Core.h"
#include "sdk/core/config/Config.h"
#include "sdk/core/log/Log.h"

namespace Helvanta::GameServices::Android {

DESCRIBE(AndroidGameServicesService) {}

namespace {

constexpr std::string_view ServiceName = "AndroidGameServicesService";

void Say(std::string_view what) { Log::InfoFormat("{0} {1}.", ServiceName, what); }

std::string_view StatusName(GameServicesPlatform::SignInStatus status) {
    switch (status) {
        case GameServicesPlatform::SignInStatus::Success: return "Success";
        case GameServicesPlatform::SignInStatus::InternalError: return "InternalError";
        case GameServicesPlatform::SignInStatus::Canceled: return "Canceled";
    }
    // Reached only for a value outside the enum, which is possible because OnGameServiceLogin
    // casts a plain int. It is logged under this name and counts as a failed login.
    return "InternalError";
}

}  // namespace

GameServicesPlatform& AndroidGameServicesService::Platform() { return Engine::Get<GameServicesPlatform>(); }

// A platform that exists but is not active counts as unavailable too. StartSignIn is what
// activates it here.
bool AndroidGameServicesService::PlayGamesAvailable() {
    const GameServicesPlatform* platform = Engine::Find<GameServicesPlatform>();
    return platform && platform->IsActive();
}

void AndroidGameServicesService::OnInitialize() {
    const auto config = Core::Config().GetConfigNode<GameServicesConfigNode>();
    // A list missing from the configuration becomes an empty one, so later lookups find no match
    // and need no test for absence.
    _leaderboards = config->androidLeaderboards.value_or(std::vector<GameServicesDataContainer>());
    _achievements = config->androidAchievements.value_or(std::vector<GameServicesDataContainer>());
    if (!config->manualAuthentication) StartSignIn(false);
}

void AndroidGameServicesService::LogIn() {
    Say("LogIn");
    StartSignIn(true);
}

void AndroidGameServicesService::StartSignIn(bool interactive) {
    try {
        Platform().Activate();
        const Ref<AndroidGameServicesService> self(this);
        // The callback holds a Ref and tests it when the answer comes, instead of relying on a
        // bare this.
        Platform().Authenticate(interactive, [self](GameServicesPlatform::SignInStatus status) {
            if (self) self->OnGameServiceLogin(static_cast<int>(status));
        });
    } catch (const std::exception&) {
        Say("Login Error");
        // Whoever waits for the sign-in must hear that it ended.
        _logInFailed();
    }
}

// Canceled and InternalError both raise the failed event, so listeners cannot tell them apart;
// only the log names the status.
void AndroidGameServicesService::OnGameServiceLogin(int status) {
    const auto signIn = static_cast<GameServicesPlatform::SignInStatus>(status);
    Say(StatusName(signIn));
    (signIn == GameServicesPlatform::SignInStatus::Success ? _logInSuccessful : _logInFailed)();
}

// Availability is tested first, so the platform is not asked while it is missing or inactive.
bool AndroidGameServicesService::IsLoggedIn() const { return PlayGamesAvailable() && Platform().IsAuthenticated(); }

// Depends on the platform being available, not on a completed sign-in. The fallback is the text
// "no_name", so a caller cannot detect it by testing for an empty string.
std::string AndroidGameServicesService::DisplayName() const {
    return PlayGamesAvailable() ? Platform().UserDisplayName() : std::string(NoDisplayName);
}

std::string AndroidGameServicesService::PlayerID() const {
    return PlayGamesAvailable() ? Platform().UserId() : std::string(NoID);
}

void AndroidGameServicesService::RequestServerSideAccess(bool forceRefreshToken,
                                                         std::function<void(std::string)> callback) {
    Say("RequestServerSideAccess");
    // Without a sign-in the callback runs at once, inside this call, with an empty code. A caller
    // must be ready for that, and may also pass no callback.
    if (!IsLoggedIn()) {
        if (callback) callback({});
        return;
    }
    Platform().RequestServerSideAccess(forceRefreshToken, [callback = std::move(callback)](std::string code) {
        if (callback) callback(std::move(code));
    });
}

bool AndroidGameServicesService::IsAchievementReached(const std::string& achievementId) {
    if (!IsLoggedIn()) return false;
    const auto achievements = Platform().LoadAchievements();
    const auto found = achievements.find(achievementId);
    // An id that the platform does not list counts as not reached. Progress of 99 gives false, 100
    // gives true.
    return found != achievements.end() && found->second >= 100;
}

void AndroidGameServicesService::ReportAchievement(const std::string& name, float percent) {
    const GameServicesDataContainer* match = nullptr;
    // The loop does not stop at a match, so of two entries with the same name the later one's id
    // is used.
    for (const GameServicesDataContainer& achievement : _achievements)
        if (achievement.Name == name) match = &achievement;
    if (!match) return;
    // The cast drops the fraction: 99.9 is passed on as 99. A name that is not configured never
    // gets this far.
    Platform().IncrementAchievement(match->Id, static_cast<int>(percent));
}

void AndroidGameServicesService::ResetAchievements() {
    Log::Info("RESET ACHIEVEMENTS NOT IMPLEMENTED ON ANDROID PLATFORM");
}

void AndroidGameServicesService::ShowAchievements() {
    if (!IsLoggedIn()) return;
    Platform().ShowAchievementsUI();
    // Raised as soon as the platform has been told to show its screen, with no result awaited.
    // GameServicesFoldout rebuilds its achievement rows on this event.
    _getAchievementsSuccessful();
}

void AndroidGameServicesService::GetAchievements() {
    Log::Info("GET ACHIEVEMENTS NOT IMPLEMENTED ON ANDROID PLATFORM");
    // The failed event is raised inside this call, so whoever waits for an answer gets one.
    _getAchievementsFailed();
}

void AndroidGameServicesService::ShowLeaderboard(const std::string& leaderboardId) {
    Platform().ShowLeaderboardUI(leaderboardId);
}

// The time scope is ignored: the platform shows all boards.
void AndroidGameServicesService::ShowLeaderboards(TimeScope) { Platform().ShowAllLeaderboardsUI(); }

void AndroidGameServicesService::ReportScore(long long score, const std::string& leaderboardId) {
    // Only a success is logged; a score that was not accepted leaves no trace here.
    Platform().ReportScore(score, leaderboardId, [](bool reported) {
        if (reported) Log::Info("Score reported successfuly");
    });
}

void AndroidGameServicesService::GetWorldRank(const std::string&) {
    Log::Info("GET WORLD RANK NOT IMPLEMENTED ON ANDROID PLATFORM");
}

}  // namespace Helvanta::GameServices::Android
