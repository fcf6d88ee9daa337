/*
 * Runs the invitations of friends: it learns from PlayFab how many friends used the player's code
 * and when the account began, pays one reward tier per friend, and lets the player enter a
 * friend's code for a limited time. ReferralSystem holds the counts, deadlines and windows, and
 * PlayFabReferralSystem makes the requests. An entered code is noted on disk, sent, paid once the
 * service accepts it, and struck from the note only after the game is saved. A run that ends in
 * between is therefore picked up by the next Initialize.
 */
#include "rewards/referrals/ReferralSystem.h"

#include <fmt/format.h>

#include <charconv>
#include <nlohmann/json.hpp>
#include <set>

#include "analytics/SimplifiedAnalyticsUtils.h"
#include "backend/game/GameCenterServicesSystem.h"
#include "backend/game/NetworkSystem.h"
#include "backend/game/PlayFabLoginSystem.h"
#include "backend/plugins/PluginManagerFacade.h"
#include "backend/time/TimeSystem.h"
#include "economy/inventory/AwardEvent.h"
#include "economy/inventory/PlayerInventory.h"
#include "engine/app/Clipboard.h"
#include "engine/core/Engine.h"
#include "engine/core/Json.h"
#include "engine/core/Strings.h"
#include "engine/core/reflection/Describe.h"
#include "flow/GameFlowSystem.h"
#include "flow/saving/SafeGrant.h"
#include "framework/events/EventsManager.h"
#include "framework/log/BridgeLog.h"
#include "framework/settings/GameSettings.h"
#include "framework/systems/Systems.h"
#include "platform/gameservices/GameServicesPlatform.h"
#include "platform/playfab/PlayFabClient.h"
#include "platform/playfab/PlayFabFailures.h"
#include "rewards/kinds/CurrencyRewards.h"
#include "rewards/referrals/ReferralSettings.h"
#include "save/SaveSystem.h"
#include "ui/localization/Localize.h"
#include "ui/window/WindowCommands.h"
#include "windows/codes/ReferralWindowMediator.h"
#include "windows/dialogs/GeneralInfoWindowMediator.h"
#include "windows/settings/SettingsWindowMediator.h"

DESCRIBE(ReferralSystem) { type.Base<GameSystem>(); }
DESCRIBE(PlayFabReferralSystem) { type.Base<ReferralSystem>(); }

namespace {

using State = ReferralSystem::CodeReceiveState;

// Limits both the start of the system and the wait after a sign-in made from the invitation
// notice.
constexpr double InitializationTimeoutSeconds = 15;
// Eight days of 86400 seconds, used when the TIME_TO_CLAIM_REFERRAL parameter is absent or is not
// a whole number.
constexpr std::int64_t DefaultClaimSeconds = 691200;
// Response codes that the game has words for.
const std::set<int> ExplainedRefusals = {1, 2, 4, 6};

// Trouble on the way to the service is a warning; its refusal is an error.
void NetworkLog(const PlayFab::PlayFabError& error, const std::string& message) {
    if (PlayFab::IsServiceTrouble(error)) return BridgeLog::LogWarning(message, LogMessageType::NETWORK);
    BridgeLog::LogError(message, LogMessageType::NETWORK);
}

ReferralSettings& Settings() { return *GameSettings::GetSetting<ReferralSettings>(); }
SaveSystem& Save() { return *Systems::Get<SaveSystem>(); }

std::string ActionText(ReferralSystem::ActionType type) {
    switch (type) {
        case ReferralSystem::ActionType::Appeared: return "appear_window";
        case ReferralSystem::ActionType::Canceled: return "cancel_window";
        case ReferralSystem::ActionType::Shared: return "share_code";
        case ReferralSystem::ActionType::ClaimReward: return "claim_reward";
        case ReferralSystem::ActionType::ClaimReferral: return "claim_referral";
        case ReferralSystem::ActionType::Accepted: return "accepted";
    }
    throw std::out_of_range("type");
}

// Shifts each ASCII letter by the matching letter of the repeating key and keeps its case. Other
// characters pass unchanged and use up no key letter: with the key "BC", "a1b" becomes "b1d". An
// empty key returns the input as it is. The key has to consist of letters, since each of its
// characters is turned into a shift.
std::string Cipher(const std::string& input, const std::string& key, bool encipher) {
    std::string output;
    std::size_t letters = 0;
    for (const char c : input) {
        if (!Strings::IsAsciiLetter(c) || key.empty()) {
            output += c;
            continue;
        }
        const bool upper = c >= 'A' && c <= 'Z';
        const char base = upper ? 'A' : 'a';
        const char keyLetter = key[letters++ % key.size()];
        const char keyUpper =
            keyLetter >= 'a' && keyLetter <= 'z' ? static_cast<char>(keyLetter - 'a' + 'A') : keyLetter;
        const char keyInCase = upper ? keyUpper : static_cast<char>(keyUpper - 'A' + 'a');
        const int shift = encipher ? keyInCase - base : base - keyInCase;
        // The remainder in C++ keeps the sign, so 26 is added before the second one: deciphering
        // "a" with a shift of -1 gives 25, which is "z", and not a character before "a".
        output += static_cast<char>(base + ((c - base + shift) % 26 + 26) % 26);
    }
    return output;
}

void Replace(std::string& text, std::string_view what, const std::string& with) {
    // The search goes on behind the inserted text, so a replacement that contains the placeholder
    // is not replaced again without end.
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
}

// Cuts out the text from the first opening to the last closing brace and reads the code there, so
// a message ending in {"responseCode": 4} gives 4. A message without braces, with broken JSON or
// with a code that is no integer gives nothing, which SendCode takes as "unanswered" and not as a
// refusal.
std::optional<int> ResponseCodeIn(const std::string& message) {
    const auto from = message.find('{'), to = message.rfind('}');
    if (from == std::string::npos || to == std::string::npos || to < from) return std::nullopt;
    try {
        const Json json = ParseJson(message.substr(from, to - from + 1));
        const auto code = json.find("responseCode");
        if (code != json.end() && code->is_number_integer()) return code->get<int>();
    } catch (const std::exception&) {
    }
    return std::nullopt;
}

}  // namespace

void ReferralSystem::RemoveSystem() {
    // The next call of NumClaimedReferrals then reads the count from the save again.
    _numClaimedReferrals.reset();
    _disposables.Clear();
}

void ReferralSystem::OnApplicationPause(bool paused) {
    if (paused || !_isInitialized) return;
    const DateTime now = DateTime::Now();
    if (now - _lastProfileRefreshLocalTime < TimeSpan::FromSeconds(ResumeRefreshSeconds)) return;
    // Noted before the request goes out, so switching back and forth quickly starts no second one.
    _lastProfileRefreshLocalTime = now;
    RefreshProfileData().Forget();
}

// The count is read from the save on first use, so code that touches _numClaimedReferrals directly
// has to call this first.
ReadOnlyReactiveProperty<int>& ReferralSystem::NumClaimedReferrals() {
    if (!_numClaimedReferrals) _numClaimedReferrals.emplace(Save().GetInt(PrefsKeysEnum::NumClaimedReferrals, 0));
    return *_numClaimedReferrals;
}

int ReferralSystem::RewardsToClaim() {
    // With 5 tiers, 7 friends and 3 claims, 5 tiers are reachable and 2 are left to claim. Before
    // the friends have been counted the difference can be negative, hence the floor of zero.
    const int reachable = std::min(Settings().MaxReferralGainedReward(), _numReferrals.Value());
    return std::max(0, reachable - NumClaimedReferrals().Value());
}

void ReferralSystem::NotifyRewardsToClaim() { _rewardsToClaimChanged(RewardsToClaim()); }

// One time limit covers both refreshes together. If it runs out, _isInitialized stays false and
// the invitation window shows its notice instead of opening.
Task<> ReferralSystem::Initialize() {
    const CancellationSource timeout;
    timeout.CancelAfter(InitializationTimeoutSeconds);
    try {
        co_await RefreshProfileData().WithCancellation(timeout);
        co_await RefreshProfileId().WithCancellation(timeout);
    } catch (const OperationCanceled&) {
        BridgeLog::LogWarning("ReferralSystem initialization canceled", LogMessageType::NETWORK);
        co_return;
    }
    const auto refresh = [this] {
        RefreshProfileData().Forget();
        RefreshProfileId().Forget();
    };
    // A change of login can run this method again, and without the clearing each run would add
    // another set of listeners.
    _disposables.Clear();
    _disposables += EventsManager::AddListener<GameCenterServicesSystem::GameCenterLoggedInEvent>(refresh);
    _disposables += EventsManager::AddListener<GameCenterServicesSystem::GameCenterLoggedOutEvent>(refresh);
    _disposables += EventsManager::AddListener<ReferralWindowMediator::ReferralWindowOpen>(refresh);
    _codeReceived.SetValue(Save().GetString(PrefsKeysEnum::CodeReceived));
    _disposables += _codeReceived.Subscribe([this](const std::string&) { RefreshCodeReceiveState(); });
    _isInitialized = true;
    // Comes last because the request names the player by _profileId, which is refreshed above.
    ResumeUnfinishedCode();
}

void ReferralSystem::SetProfile(std::optional<DateTime> firstLogin, std::string profileId) {
    _profileCreationTime = firstLogin.value_or(DateTime::Now());
    _profileCreationKnown = true;
    // An empty id does not overwrite one that is already known.
    if (!profileId.empty()) _profileId = std::move(profileId);
}

void ReferralSystem::SetNumReferrals(int referrals) {
    _numReferrals.SetValue(referrals);
    NotifyRewardsToClaim();
}

// Setting the value also moves the receive state, through the subscription made in Initialize: a
// code makes it Used, and an empty string lets the deadline decide again.
void ReferralSystem::MarkCodeReceived(const std::string& code) {
    Save().SaveString(PrefsKeysEnum::CodeReceived, PrefsTypeEnum::Stats, code);
    _codeReceived.SetValue(code);
}

DateTime ReferralSystem::ReferralClaimExpirationServerTime() const {
    const std::optional<std::string> parameter =
        Systems::Get<PluginManagerFacade>()->GetParameter("TIME_TO_CLAIM_REFERRAL");
    std::int64_t seconds = DefaultClaimSeconds;
    if (parameter) {
        std::int64_t parsed = 0;
        const auto [end, error] = std::from_chars(parameter->data(), parameter->data() + parameter->size(), parsed);
        // The whole text has to be a number: "86400" gives one day, while "86400s", an empty text
        // or a number too large for 64 bits leaves the default in place.
        if (error == std::errc() && end == parameter->data() + parameter->size()) seconds = parsed;
    }
    return _profileCreationTime.AddSeconds(static_cast<double>(seconds));
}

DateTime ReferralSystem::GetClaimExpirationServerTime() {
    // Once kept, the deadline no longer follows later changes of the parameter or the profile;
    // only ResetReferral sets another.
    if (_claimExpirationServerTime) return *_claimExpirationServerTime;
    const DateTime deadline = ReferralClaimExpirationServerTime();
    // Until the backend has said when the account began, the deadline would start from this launch.
    if (_profileCreationKnown) _claimExpirationServerTime = deadline;
    return deadline;
}

void ReferralSystem::RefreshCodeReceiveState() {
    // The order decides: a code already used outweighs the deadline, and the version matters only
    // once the deadline has passed. With oldUserVersion at 1003005, a player who first launched
    // 1003006 sees that the time is up, and one who began with 1003005 sees nothing.
    if (!_codeReceived.Value().empty()) return _codeReceiveState.SetValue(State::Used);
    if (GetClaimExpirationServerTime() > Systems::Get<TimeSystem>()->GetCurrentTime())
        return _codeReceiveState.SetValue(State::Active);
    const int firstLaunch = Analytics::SimplifiedAnalyticsUtils::GetFirstLaunchVersion();
    _codeReceiveState.SetValue(Settings().oldUserVersion < firstLaunch ? State::TimesUp : State::Hide);
}

// Claims a single tier per call and returns false when every tier is claimed or no further friend
// has joined.
bool ReferralSystem::TryClaimReferralGainedReward() {
    // Called for its side effect: it makes sure the optional that is dereferenced next holds a
    // value.
    NumClaimedReferrals();
    ReactiveProperty<int>& claimed = *_numClaimedReferrals;
    if (claimed.Value() >= Settings().MaxReferralGainedReward() || claimed.Value() >= _numReferrals.Value())
        return false;
    // The number of claims so far is also the index of the next tier: the first claim takes tier 0
    // and needs one friend.
    const std::shared_ptr<Reward> reward = Settings().GetRewardForReferralGained(claimed.Value());
    // Raised before the reward is paid, so anything that reacts to the payment already finds this
    // tier claimed. A tier that yields no reward is counted as well and does not hold up the ones
    // behind it.
    claimed.SetValue(claimed.Value() + 1);
    Save().SaveInt(PrefsKeysEnum::NumClaimedReferrals, PrefsTypeEnum::Account, claimed.Value());
    // The badge follows the claims as well as the friends.
    NotifyRewardsToClaim();
    if (reward) {
        reward->ClaimReward(ClaimRewardVisualsData(), GainType::Granted);
        ReferralWindowEvent(ActionType::ClaimReward);
        EventsManager::SendEvent(AwardEvent(*reward, AwardSource::CodeShare, AwardPayType::Free));
    }
    Systems::Get<GameFlowSystem>()->SaveCurrentGameState();
    return true;
}

std::string ReferralSystem::OwnReferralCode() const { return PlayerProfileToReferralCode(_profileId); }

void ReferralSystem::OpenSharePanel() {
    const ReferralSettings& settings = Settings();
    std::string text = Localize::Text("share_referral_text");
    Replace(text, "ANDROID", settings.AndroidStoreUrl);
    Replace(text, "IOS", settings.AppleStoreUrl);
    // The code goes in last, so one that happens to contain the letters IOS is not mistaken for a
    // placeholder.
    Replace(text, "CODE", OwnReferralCode());
    // The desktop has no share sheet: the invitation goes to the clipboard, to be pasted anywhere.
    Clipboard::SetText(Localize::Text("share_referral_subject", {{"GAME", settings.GameName}}) + "\n" + text);
    BridgeLog::Log("Share result: Copied, selected app: clipboard", LogMessageType::NETWORK);
}

Task<> ReferralSystem::SignInToInvite() {
    Engine::Get<GameServicesPlatform>().PlayerAsksToSignIn();
    // The settings' own sign-in, which saves around it and starts the invitations again.
    co_await SettingsWindowMediator::GameCenterLinkHandler(false);
    const CancellationSource timeout;
    timeout.CancelAfter(InitializationTimeoutSeconds);
    try {
        // Running out of time needs no handling of its own, because OpenReferralWindow below deals
        // with both outcomes.
        co_await WaitUntil([this] { return _isInitialized; }, timeout.Token());
    } catch (const OperationCanceled&) {
    }
    // Open, or the notice of what is still missing.
    OpenReferralWindow();
}

void ReferralSystem::OpenReferralWindow() {
    if (!_isInitialized) {
        GeneralInfoWindowData notice;
        notice.WindowType = GeneralInfoWindowType::ReferralError;
        // Work on our side is not always what keeps the invitations shut: a player without a connection is told so,
        // and one who has not signed in to the game services, which invitations wait for, is told that.
        const Ref<PlayFabLoginSystem> login = Systems::Find<PlayFabLoginSystem>();
        // True only when a login has come back, succeeded and is not linked. A login that failed
        // or has not answered yet leads to the maintenance text.
        const bool notSignedIn =
            login && login->LastLoginResult() && login->LastLoginResult()->IsSuccessful() && !login->IsLinked();
        notice.TextKey = NetworkSystem::IsOffline() ? "no_internet" : notSignedIn ? "referral_sign_in" : "maintenance";
        // Being offline takes precedence over the missing sign-in, so the text is compared too:
        // without a connection the notice offers no sign-in button.
        if (notSignedIn && notice.TextKey == "referral_sign_in") {
            // The sign-in is offered where it is missing, and the invitations open once it has been made.
            notice.ButtonText = Localize::Text("settings_sign_in");
            notice.ButtonAction = [this] { SignInToInvite().Forget(); };
        }
        OpenWindowCommand<IGeneralInfoWindow, GeneralInfoWindowData>(notice).Execute();
        return;
    }
    // The deadline may have passed since the last refresh, so the state is settled before the
    // window's data is collected.
    RefreshCodeReceiveState();
    OpenWindowCommand<ReferralWindow, ReferralData>(ReferralData::From(*this)).Execute();
}

void ReferralSystem::ReferralWindowEvent(ActionType action) {
    ReferralCodeWindowEvent event;
    event.action = ActionText(action);
    event.actionType = action;
    // Carries the number of claims so far; TryClaimReferralGainedReward raises it before sending,
    // so the first claim reports 1.
    event.reward = NumClaimedReferrals().Value();
    EventsManager::SendEvent(event);
}

void ReferralSystem::ResetReferral() {
    SetNumReferrals(0);
    NumClaimedReferrals();
    _numClaimedReferrals->SetValue(0);
    Save().SaveInt(PrefsKeysEnum::NumClaimedReferrals, PrefsTypeEnum::Account, 0);
    _profileCreationTime = DateTime::Now();
    // Put straight into the kept deadline, which then wins over the one worked out from the
    // parameter. It has to lie ahead before the code is emptied below, because emptying it can
    // work out the receive state anew.
    _claimExpirationServerTime = DateTime::Now().AddDays(7);
    _codeReceiveState.SetValue(State::Active);
    MarkCodeReceived("");
    NotifyRewardsToClaim();
}

// Drops the two-character prefix and enciphers the rest; ReferralCodeToPlayerProfile reverses it
// and puts "g_" back in front. With the key "B", "g_ab1" becomes "bc1" and returns as "g_ab1". An
// id shorter than the prefix gives an empty code.
std::string ReferralSystem::PlayerProfileToReferralCode(const std::string& profileId) {
    return profileId.size() < 2 ? std::string() : Encipher(profileId.substr(2), Settings().CipherKey);
}

std::string ReferralSystem::ReferralCodeToPlayerProfile(const std::string& code) {
    return "g_" + Decipher(code, Settings().CipherKey);
}

std::string ReferralSystem::Encipher(const std::string& input, const std::string& key) {
    return Cipher(input, key, true);
}
std::string ReferralSystem::Decipher(const std::string& input, const std::string& key) {
    return Cipher(input, key, false);
}

Task<> PlayFabReferralSystem::Initialize() {
    const Ref<PlayFabLoginSystem> login = Systems::Get<PlayFabLoginSystem>();
    if (login->IsLogged() && login->IsLinked()) return ReferralSystem::Initialize();
    if (login->LastLoginResult())
        BridgeLog::LogWarning(
            fmt::format("Playfab not logged/linked - login successful :{} , with message :{}",
                        login->LastLoginResult()->IsSuccessful(), login->LastLoginResult()->ErrorMessage()),
            LogMessageType::NETWORK);
    // Initialize may be called repeatedly without a linked login, and the flag keeps it to a
    // single listener.
    if (!_listensToLogins) {
        _listensToLogins = true;
        const Ref<PlayFabReferralSystem> self(this);
        login->OnLoginSuccesChanged.push_back([self, login] {
            if (!self || !login) return;
            const auto& result = login->LastLoginResult();
            BridgeLog::Log(fmt::format("Playfab login changed - login successful :{} , with message :{}",
                                       result && result->IsSuccessful(), result ? result->ErrorMessage() : ""),
                           LogMessageType::NETWORK);
            // Named with its class, the call runs the base steps directly instead of coming back
            // into this override.
            self->ReferralSystem::Initialize().Forget();
        });
    }
    return Task<>::Completed();
}

// The returned task is already complete, so awaiting it only means that both requests are on their
// way. The profile and the number of friends arrive later, through the callbacks.
Task<> PlayFabReferralSystem::RefreshProfileData() {
    PlayFab::PlayFabClient& client = Engine::Get<PlayFab::PlayFabClient>();
    const Ref<PlayFabReferralSystem> self(this);
    client.GetAccountInfo(
        [self](const PlayFab::GetAccountInfoResult& result) {
            if (!self) return;
            std::optional<DateTime> firstLogin;
            if (result.TitleInfo && result.TitleInfo->FirstLogin)
                firstLogin = DateTime::FromUnixSeconds(*result.TitleInfo->FirstLogin);
            self->SetProfile(firstLogin, result.PlayFabId);
            // The claim deadline counts from the creation time that has just been set, so the
            // state is worked out anew.
            self->RefreshCodeReceiveState();
        },
        [](const PlayFab::PlayFabError& error) {
            NetworkLog(error, "Failed to get account info: " + error.ErrorMessage);
        });
    client.GetUserData(
        {"ReferralCodes"},
        [self](const std::map<std::string, PlayFab::UserDataRecord>& data) {
            if (!self) return;
            const auto codes = data.find("ReferralCodes");
            // A friend counts once however often the list names them: "A,B,,A" gives 2.
            std::set<std::string> distinct;
            // Empty pieces are no friends.
            if (codes != data.end())
                for (const std::string& piece : Strings::Split(codes->second.Value, ','))
                    if (!piece.empty()) distinct.insert(piece);
            self->SetNumReferrals(static_cast<int>(distinct.size()));
        },
        [](const PlayFab::PlayFabError& error) {
            NetworkLog(error, "Failed to get user data: " + error.ErrorMessage);
        });
    return Task<>::Completed();
}

Task<> PlayFabReferralSystem::RefreshProfileId() {
    const Ref<PlayFabReferralSystem> self(this);
    const std::string id = co_await Systems::Get<NetworkSystem>()->GetProfileId();
    // The system may have gone while the id was being fetched, so no member is touched before this
    // test.
    if (!self) co_return;
    self->_profileId = id;
    BridgeLog::Log("Referral id refreshed, new id: " + id, LogMessageType::NETWORK);
}

namespace {

// Sending, resuming and finishing all work on this one note, which is created at first use.
const SafeGrant::NotedAttempt& NotedCode() {
    static const SafeGrant::NotedAttempt noted("referral-code.json");
    return noted;
}

}  // namespace

Task<> PlayFabReferralSystem::TryConsumeReferralCode(std::string code, CancellationToken) {
    const Ref<PlayFabLoginSystem> login = Systems::Get<PlayFabLoginSystem>();
    // A code counts only while the player may still enter one.
    if (!login->LastLoginResult() || GetCodeReceiveState().Value() != State::Active) return Task<>::Completed();
    // The same code again, after it went unanswered, goes as the same attempt, which the service answers as it did
    // the first time: had the service taken it then, a new attempt would be refused as a second code, and the first
    // would never pay.
    std::optional<std::string> attempt;
    // Upper and lower case do not tell codes apart, so retyping the code in another case continues
    // the same attempt.
    const auto same = [&](const Json& noted) {
        return Strings::ToUpper(noted.value("code", "")) == Strings::ToUpper(code);
    };
    if (const std::optional<Json> noted = NotedCode().Read(); noted && same(*noted))
        attempt = noted->value("attempt", "");
    // On the disk before it goes: the service may take the code whatever becomes of this run.
    if (!attempt) attempt = NotedCode().Note({{"code", code}});
    // Nothing is sent without an attempt id, because KeepCode needs it to recognise a payment
    // already made.
    if (attempt) SendCode(code, *attempt, false);
    return Task<>::Completed();
}

void PlayFabReferralSystem::ResumeUnfinishedCode() {
    const std::optional<Json> noted = NotedCode().Read();
    if (!noted || _resumed) return;
    // Set for the life of this object, so a later login that initializes the system again does not
    // send the noted code a second time.
    _resumed = true;
    BridgeLog::Log("A friend's code taken before the game ended is asked for again", LogMessageType::NETWORK);
    SendCode(noted->value("code", ""), noted->value("attempt", ""), true);
}

// Ends in one of three ways: accepted, the code goes to KeepCode; refused with a response code,
// its note is struck; failed without one, the note stays for another try. When quiet, as for a
// code resumed at the start, a failure without an answer is only logged.
void PlayFabReferralSystem::SendCode(const std::string& code, const std::string& attempt, bool quiet) {
    const nlohmann::json parameter = {{"Code", code},
                                      {"SenderPlayFabId", _profileId},
                                      {"DecodedCodeAsPlayFabId", ReferralCodeToPlayerProfile(code)},
                                      {"Attempt", attempt}};
    const Ref<PlayFabReferralSystem> self(this);
    Engine::Get<PlayFab::PlayFabClient>().ExecuteFunction(
        {.FunctionName = "ReferralCodeUsage", .FunctionParameter = parameter.dump()},
        [self, code, attempt](const PlayFab::ExecuteFunctionResult&) {
            // If the system is gone by now, the note is still there, and the next start asks
            // again.
            if (self) self->KeepCode(code, attempt).Forget();
        },
        [quiet, code, attempt](const PlayFab::PlayFabError& error) {
            const std::string& message = error.ErrorMessage;
            const std::optional<int> responseCode = ResponseCodeIn(message);
            // Unanswered, it stays noted and goes again at the next start, or when the player sends it again, who is
            // told so rather than left before a button that did nothing; refused, it never pays.
            if (!responseCode) {
                BridgeLog::LogWarning("Failed to use referral code: " + message, LogMessageType::NETWORK);
                if (quiet) return;
                GeneralInfoWindowData notice;
                notice.WindowType = GeneralInfoWindowType::ReferralError;
                notice.TextKey = "redeem_code_error_message";
                OpenWindowCommand<IGeneralInfoWindow, GeneralInfoWindowData>(notice, {.forceShow = true}).Execute();
                return;
            }
            // Without this, the refused code would be sent again at every start.
            NotedCode().Finish(attempt);
            BridgeLog::LogError("Failed to use referral code: " + message, LogMessageType::NETWORK);
            // Sent again by itself, after the service came back, the code was refused: the player, who last heard
            // that the service was away, hears how it ended, and which code it was, since it may be a while since.
            GeneralInfoWindowData notice;
            notice.WindowType = GeneralInfoWindowType::Error;
            notice.TextKey = Localize::Text("redeem_code_error_title") + ": " + std::to_string(*responseCode);
            // A code outside the set, such as 3, is shown as a bare number after the title.
            if (ExplainedRefusals.contains(*responseCode))
                notice.TextKey += "\n" + Localize::Text(fmt::format("referral_error_{}", *responseCode));
            if (quiet) notice.TextKey += "\n" + code;
            OpenWindowCommand<IGeneralInfoWindow, GeneralInfoWindowData>(notice, {.forceShow = true}).Execute();
        });
}

// Pays for an accepted code exactly once per attempt, even if the game ends halfway. The token in
// GrantedPurchases marks the reward as paid, and the note on disk marks the attempt as open.
Task<> PlayFabReferralSystem::KeepCode(std::string code, std::string attempt) {
    // The service may answer at a moment when nothing can be granted, so the payment waits for the
    // first moment when it can.
    if (!SafeGrant::CanGrant()) co_await WaitUntil(SafeGrant::CanGrant);
    const Ref<PlayerInventory> inventory = GameSettings::GetSetting<PlayerInventory>();
    const std::string token = "referral:" + attempt;
    if (std::ranges::count(inventory->GrantedPurchases, token) == 0) {
        // Token and reward are added with no wait between them, so the save below holds both. If
        // the game ends before that save, neither is kept, and the note brings the attempt back to
        // be paid then.
        inventory->GrantedPurchases.push_back(token);
        Settings().ReferralClaimReward()->ClaimReward(ClaimRewardVisualsData(), GainType::Granted);
        MarkCodeReceived(code);
        BridgeLog::Log("Referral code used successfully", LogMessageType::NETWORK);
    }
    co_await SafeGrant::SaveToDisk();
    // Only after the save: if the game ends between the two, the next start sends the attempt
    // again, finds the token and pays nothing more. Struck earlier, the note could be gone while
    // the reward was not yet stored.
    NotedCode().Finish(attempt);
    // With the note gone the attempt cannot come back, so its token has served its purpose.
    std::erase(inventory->GrantedPurchases, token);
}
