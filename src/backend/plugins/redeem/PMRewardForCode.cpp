#include "backend/plugins/redeem/PMRewardForCode.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "backend/plugins/redeem/PMPopup.h"
#include "engine/core/Engine.h"
#include "engine/core/Json.h"
#include "engine/core/codec/Hash.h"
#include "engine/core/reflection/Describe.h"
#include "engine/net/Http.h"
#include "engine/net/ServiceAddress.h"
#include "sdk/ads/Zyvik.h"
#include "sdk/core/Core.h"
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
    Event<std::string, int> getRewardSuccess;
    Event<std::string> failToSendProfile;
    Event<std::string> failToGetProfile;
    Event<std::string> getProfileSuccess;
    Event<std::string> sendProfileSuccess;
    // The open prompt's pair of listeners; a second prompt replaces them.
    Subscription accepted;
    Subscription cancelled;
};

State& Slot() { return Engine::Get<State>(); }

void DropPrompt() {
    Slot().accepted = {};
    Slot().cancelled = {};
}

std::optional<int> WholeNumber(const nlohmann::json& count) {
    const std::string text = count.is_string() ? count.get<std::string>() : count.dump();
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace

Event<std::string>& PMRewardForCode::FailToGetRewardEvent() { return Slot().failToGetReward; }
Event<std::string, int>& PMRewardForCode::GetRewardSuccessEvent() { return Slot().getRewardSuccess; }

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
    state.userId = std::move(userId);
    // Opening the prompt again must not leave two listeners that would each send the code.
    DropPrompt();
    state.cancelled = PMPopupManager::NativePromtCancelEvent().Subscribe(DropPrompt);
    state.accepted = PMPopupManager::NativePromtAcceptEvent().Subscribe([](const std::string& code) {
        DropPrompt();
        GetRewardFromServer(Slot().userId, code).Forget();
    });
    PMPopup::ShowPrompt(state.title, state.message, "");
}

void PMRewardForCode::GetRewardForCode(std::string userId, std::string code) {
    if (Slot().exists) GetRewardFromServer(std::move(userId), std::move(code)).Forget();
}

std::string PMRewardForCode::TimeBucket(DateTime local) {
    return fmt::format("{}-{}-{}-{}", local.Year(), local.Month(), local.Day(), local.Hour());
}

std::string PMRewardForCode::Signature(const std::string& key, const std::string& code, const std::string& bucket) {
    return Hash::Md5(fmt::format("{}_{}_{}", key, code, bucket));
}

Task<> PMRewardForCode::GetRewardFromServer(std::string userId, std::string code) {
    const auto config = Core::Config().GetConfigNode<RedeemCodesConfigNode>();
    const std::string base = Engine::Get<ServiceAddress>().Expand(config->baseUrl);
    if (base.empty()) co_return GetRewardFail(std::string(ServiceNotWork), true);
    const std::string bucket = TimeBucket(DateTime::Now());
    HttpRequest request{.url = fmt::format("{}/redeem_codes/controller/redeem_code?code={}&t={}&r={}&user={}", base,
                                           Http::EscapeData(code), bucket, Signature(config->signingKey, code, bucket),
                                           Http::EscapeData(userId)),
                        .timeoutSeconds = config->timeoutSeconds,
                        .secureOnly = true};
    HttpResponse response;
    try {
        response = co_await Http::Send(std::move(request));
    } catch (const std::exception&) {
        response.failure = HttpResponse::Failure::Network;
    }
    if (!response.Succeeded()) co_return GetRewardFail(std::string(ServiceNotWork), true);

    Log::Info("PMRewardForCode : GetRewardFromServer : " + response.body);
    try {
        const Json answer = ParseJson(response.body);
        if (!answer.is_object() || !answer.contains("success"))
            co_return GetRewardFail(std::string(ServiceNotWork), true);
        if (answer.at("success").get<bool>()) {
            for (const Json& entry : answer.at("data")) {
                const std::string reward = entry.at("variable_name").get<std::string>();
                if (const std::optional<int> count = WholeNumber(entry.at("count")))
                    Slot().getRewardSuccess(reward, *count);
            }
            co_return;
        }
        Log::Warning("WARNING problem with connections to get REWARD ");
        const Json& data = answer.at("data");
        PMPopup::ShowPopUp(Slot().titleError, data.is_string() ? data.get<std::string>() : data.dump(),
                           {Slot().okButton});
        const auto error = answer.find("error");
        Slot().failToGetReward(
            error == answer.end() ? "" : (error->is_string() ? error->get<std::string>() : error->dump()));
    } catch (const std::exception& error) {
        Log::Error(std::string("GetRewardFromServer ERROR while parsing application ") + error.what());
        GetRewardFail(std::string(ServiceNotWork), true);
    }
}

void PMRewardForCode::GetRewardFail(std::string failCode, bool showFailPopup) {
    Log::Warning("WARNING problem with connections to get REWARD ");
    if (showFailPopup) PMPopup::ShowPopUp(Slot().titleError, Slot().messageError, {Slot().okButton});
    Slot().failToGetReward(failCode.empty() ? std::string(ServiceNotWork) : failCode);
}
