/*
 * Takes a redeem code from prompt to reward. GetRewardForCode gets the code from the player or the
 * caller, and GetRewardFromServer notes it as an attempt, sends it signed and raises either the
 * redeemed or the failure event. The note on disk outlives the run, while the set of attempts in
 * State stops ResumeUnfinished from sending one that is under way or already paid. A refusal
 * removes the note here; after a payment the game must call Finish. InitIfDoesntExist has to come
 * first, as prompting, sending and resuming do nothing before it.
 */
#include "backend/plugins/redeem/PMRewardForCode.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>
#include <set>

#include "backend/plugins/redeem/PMPopup.h"
#include "engine/core/Engine.h"
#include "engine/core/Json.h"
#include "engine/core/codec/Hash.h"
#include "engine/core/reflection/Describe.h"
#include "engine/net/Http.h"
#include "engine/net/ServiceAddress.h"
#include "flow/saving/SafeGrant.h"
#include "sdk/ads/Zyvik.h"
#include "sdk/core/Core.h"
#include "sdk/core/activity/ActivityService.h"
#include "sdk/core/config/Config.h"
#include "sdk/core/log/Log.h"

DESCRIBE(RedeemCodesConfigNode) {
    type.Base<Helvanta::ConfigNode>()
        .Field("baseUrl", &RedeemCodesConfigNode::baseUrl)
        .Field("signingKey", &RedeemCodesConfigNode::signingKey)
        .Field("timeoutSeconds", &RedeemCodesConfigNode::timeoutSeconds);
}

namespace {

using Helvanta::Log;

// The failure text for everything but a refusal by the service, which passes on the answer's own
// error instead.
constexpr std::string_view ServiceNotWork = "SERVICE_NOT_WORK";

struct State {
    bool exists = false;
    std::string userId;
    std::string title = "Redeem Code";
    std::string message = "Enter the code to get your reward";
    std::string titleError = "REDEEM ERROR";
    std::string messageError = "SERVICE UNAVAILABLE, PLEASE TRY AGAIN LATER";
    std::string okButton = "OK";
    std::string cancelButton = "Cancel";
    Event<std::string> failToGetReward;
    Event<CodeRedemption> redeemed;
    // The attempts of this run that are sent or paid: each pays once a run, whoever asks again.
    std::set<std::string> attempts;
    Event<std::string> failToSendProfile;
    Event<std::string> failToGetProfile;
    Event<std::string> getProfileSuccess;
    Event<std::string> sendProfileSuccess;
    // The open prompt's pair of listeners; a second prompt replaces them.
    Subscription accepted;
    Subscription cancelled;
};

State& Slot() { return Engine::Get<State>(); }

// Assigning empty subscriptions ends both listeners together, so neither outlives the prompt it
// was made for.
void DropPrompt() {
    Slot().accepted = {};
    Slot().cancelled = {};
}

// Accepts a count sent as a number or as text: 5 and "5" both give 5. The whole text must be used
// up, so 2.5 stops at the point and gives nothing, as do an empty text and a number too large for
// int. A negative number passes, as -3 does.
std::optional<int> WholeNumber(const nlohmann::json& count) {
    const std::string text = count.is_string() ? count.get<std::string>() : count.dump();
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace

Event<std::string>& PMRewardForCode::FailToGetRewardEvent() { return Slot().failToGetReward; }
Event<CodeRedemption>& PMRewardForCode::RedeemedEvent() { return Slot().redeemed; }

Event<std::string>& PMRewardForCode::FailToSendProfileEvent() { return Slot().failToSendProfile; }
Event<std::string>& PMRewardForCode::FailToGetProfileEvent() { return Slot().failToGetProfile; }
Event<std::string>& PMRewardForCode::GetProfileSuccessEvent() { return Slot().getProfileSuccess; }
Event<std::string>& PMRewardForCode::SendProfileSuccessEvent() { return Slot().sendProfileSuccess; }

namespace {

// The profiles' address and key, which the facade no longer gives: this throws its error.
[[noreturn]] void ReadProfileSettings(const char* urlKey, const char* signingKey) {
    const std::string url = Zyvik::GetParameter(urlKey);
    Zyvik::GetParameter(signingKey);
    throw std::logic_error("The profiles' service at " + url + " has no client in this game.");
}

}  // namespace

// As this is a coroutine, the error travels in the task to whoever awaits it. Before
// InitIfDoesntExist the task simply ends.
Task<> PMRewardForCode::SendProfile(std::string) {
    if (Slot().exists) ReadProfileSettings("PM_SEND_PRO_URL", "PM_SEND_PRO_PRIVKEY");
    co_return;
}

Task<> PMRewardForCode::GetProfile(std::string) {
    if (Slot().exists) ReadProfileSettings("PM_GET_PRO_URL", "PM_GET_PRO_PRIVKEY");
    co_return;
}

void PMRewardForCode::InitIfDoesntExist() { Slot().exists = true; }

void PMRewardForCode::SetTextRewardForCode(std::string title, std::string message, std::string titleError,
                                           std::string messageError, std::string okButton, std::string cancelButton) {
    State& state = Slot();
    if (!state.exists) return;
    state.title = std::move(title);
    state.message = std::move(message);
    state.titleError = std::move(titleError);
    state.messageError = std::move(messageError);
    state.okButton = std::move(okButton);
    state.cancelButton = std::move(cancelButton);
}

void PMRewardForCode::GetRewardForCode(std::string userId) {
    State& state = Slot();
    if (!state.exists) return;
    // Kept in the state because the answer comes later, through a listener that captures nothing.
    state.userId = std::move(userId);
    // Opening the prompt again must not leave two listeners that would each send the code.
    DropPrompt();
    // Both listeners are in place before the prompt opens, so its answer can't come too early for
    // them.
    state.cancelled = PMPopupManager::NativePromtCancelEvent().Subscribe(DropPrompt);
    state.accepted = PMPopupManager::NativePromtAcceptEvent().Subscribe([](const std::string& code) {
        // Dropping the pair first means that one accepted prompt sends one code, even if another
        // accept event follows.
        DropPrompt();
        // The empty id marks a new attempt, which GetRewardFromServer notes before sending.
        GetRewardFromServer({.id = {}, .userId = Slot().userId, .code = code}, false).Forget();
    });
    PMPopup::ShowPrompt(state.title, state.message, "", state.okButton, state.cancelButton);
}

void PMRewardForCode::GetRewardForCode(std::string userId, std::string code) {
    if (Slot().exists)
        GetRewardFromServer({.id = {}, .userId = std::move(userId), .code = std::move(code)}, false).Forget();
}

namespace {

const SafeGrant::NotedAttempt& Noted() {
    static const SafeGrant::NotedAttempt noted("redeem-code.json");
    return noted;
}

}  // namespace

void PMRewardForCode::ResumeUnfinished() {
    if (!Slot().exists) return;
    const std::optional<Json> noted = Noted().Read();
    // An id in the set is either waiting for its answer or has been paid in this run, and sending
    // it again could pay twice. Failed sends are taken out of the set, so they pass this test.
    if (!noted || Slot().attempts.contains(noted->value("attempt", ""))) return;
    Log::Info("PMRewardForCode : a code taken before the game ended is asked for again");
    GetRewardFromServer(
        {.id = noted->value("attempt", ""), .userId = noted->value("user", ""), .code = noted->value("code", "")}, true)
        .Forget();
}

bool PMRewardForCode::Finish(const std::string& attempt) { return Noted().Finish(attempt); }

std::string PMRewardForCode::TimeBucket(DateTime local) {
    return fmt::format("{}-{}-{}-{}", local.Year(), local.Month(), local.Day(), local.Hour());
}

// The code goes in as typed, not in the escaped form that the address carries. Key "k", code "AB
// 1" and bucket "2024-3-5-7" give the hash of "k_AB 1_2024-3-5-7".
std::string PMRewardForCode::Signature(const std::string& key, const std::string& code, const std::string& bucket) {
    return Hash::Md5(fmt::format("{}_{}_{}", key, code, bucket));
}

Task<> PMRewardForCode::GetRewardFromServer(Attempt attempt, bool quiet) {
    const auto config = Core::Config().GetConfigNode<RedeemCodesConfigNode>();
    const std::string base = Engine::Get<ServiceAddress>().Expand(config->baseUrl);
    if (base.empty()) co_return GetRewardFail(std::string(ServiceNotWork), !quiet);
    // Only a new attempt is noted; a resumed one brings its id along. If the note can't be
    // written, the code is not sent, because a payment lost with the game could then not be asked
    // for again.
    if (attempt.id.empty()) {
        const std::optional<std::string> noted = Noted().Note({{"user", attempt.userId}, {"code", attempt.code}});
        if (!noted) co_return GetRewardFail(std::string(ServiceNotWork), true);
        attempt.id = *noted;
    }
    // Entered before the first wait, so that a ResumeUnfinished called while the request is under
    // way finds it.
    Slot().attempts.insert(attempt.id);
    // Read once for both the t parameter and the signature; two readings could differ when the
    // hour turns between them.
    const std::string bucket = TimeBucket(DateTime::Now());
    HttpRequest request{
        .url = fmt::format("{}/redeem_codes/controller/redeem_code?code={}&t={}&r={}&user={}&attempt={}", base,
                           Http::EscapeData(attempt.code), bucket, Signature(config->signingKey, attempt.code, bucket),
                           Http::EscapeData(attempt.userId), Http::EscapeData(attempt.id)),
        .timeoutSeconds = config->timeoutSeconds,
        .secureOnly = true};
    HttpResponse response;
    {
        // A code that the player just typed shows the busy sign until its answer, which a slow network can take
        // seconds to bring; one asked for again at a start goes unseen.
        const Ref<Helvanta::IActivityService> busy = quiet ? nullptr : Core::GetService<Helvanta::IActivityService>();
        if (busy) busy->Enter();
        try {
            response = co_await Http::Send(std::move(request));
        } catch (const std::exception&) {
            // An exception becomes an ordinary failed response, so the busy sign is taken down and
            // the failure handled on one path for both cases.
            response.failure = HttpResponse::Failure::Network;
        }
        if (busy) busy->Exit();
    }
    // Unanswered, the attempt stays noted and goes again at the next start.
    if (!response.Succeeded()) {
        // Out of the set, or ResumeUnfinished would pass over this attempt for the rest of the
        // run.
        Slot().attempts.erase(attempt.id);
        co_return GetRewardFail(std::string(ServiceNotWork), !quiet);
    }

    Log::Info("PMRewardForCode : GetRewardFromServer : " + response.body);
    try {
        const Json answer = ParseJson(response.body);
        // An answer without "success" says nothing about the code, so it counts as no answer: the
        // note stays and the attempt can be repeated.
        if (!answer.is_object() || !answer.contains("success")) {
            Slot().attempts.erase(attempt.id);
            co_return GetRewardFail(std::string(ServiceNotWork), !quiet);
        }
        if (answer.at("success").get<bool>()) {
            CodeRedemption redemption{.attempt = attempt.id, .rewards = {}};
            for (const Json& entry : answer.at("data")) {
                const std::string reward = entry.at("variable_name").get<std::string>();
                // An entry whose count is no whole number is left out and the others still pay.
                // The event is raised even if no entry remains.
                if (const std::optional<int> count = WholeNumber(entry.at("count")))
                    redemption.rewards.push_back({.reward = reward, .quantity = *count});
            }
            // The id stays in the set and the note on the disk: the listener keeps the rewards
            // first and then calls Finish with redemption.attempt.
            Slot().redeemed(redemption);
            co_return;
        }
        // Refused: this attempt will never pay.
        Finish(attempt.id);
        Log::Warning("WARNING problem with connections to get REWARD ");
        const Json& data = answer.at("data");
        // The player sees the answer's "data", while listeners get its "error". Texts are taken as
        // they are, since dump() would put quotes around them; other JSON is dumped, so an error
        // of 12 arrives as "12".
        if (!quiet)
            PMPopup::ShowPopUp(Slot().titleError, data.is_string() ? data.get<std::string>() : data.dump(),
                               {Slot().okButton});
        const auto error = answer.find("error");
        Slot().failToGetReward(
            error == answer.end() ? "" : (error->is_string() ? error->get<std::string>() : error->dump()));
    } catch (const std::exception& error) {
        Log::Error(std::string("GetRewardFromServer ERROR while parsing application ") + error.what());
        // Broken JSON, a missing field or a wrong type ends here. The attempt leaves the set so
        // that it can be resumed, as after a failed send.
        Slot().attempts.erase(attempt.id);
        GetRewardFail(std::string(ServiceNotWork), !quiet);
    }
}

// A quiet attempt loses only the popup; the event is raised either way, so listeners also hear of
// failures that the player doesn't see.
void PMRewardForCode::GetRewardFail(std::string failCode, bool showFailPopup) {
    Log::Warning("WARNING problem with connections to get REWARD ");
    if (showFailPopup) PMPopup::ShowPopUp(Slot().titleError, Slot().messageError, {Slot().okButton});
    Slot().failToGetReward(failCode.empty() ? std::string(ServiceNotWork) : failCode);
}
