/*
 * Bridges the callback-based consent platform to awaitable views. Show and
 * ShowLegalConsentManagement both go through Ask, which picks the platform's first or second layer
 * and awaits a completion source that the callback fulfils. On the platform's side, a JSON answer
 * passes through OnResponseReceived, is parsed and becomes legal consents; a malformed one turns
 * into a failure result. A view handles one question at a time.
 */
#include "sdk/privacy/UsercentricsConsentView.h"

#include <nlohmann/json.hpp>

#include "engine/core/reflection/Describe.h"
#include "sdk/core/log/Log.h"
#include "sdk/core/system/ReflectionUtility.h"

namespace Helvanta::Privacy::Usercentrics {

DESCRIBE(UsercentricsConfigNode) {
    using Node = UsercentricsConfigNode;
    type.Base<ConfigNode>()
        .Field("settingsId", &Node::settingsId)
        .Field("ruleSetId", &Node::ruleSetId)
        .Field("alternativeRuleSetId", &Node::alternativeRuleSetId)
        .Field("popupLayout", &Node::popupLayout)
        .Field("shouldPauseEngine", &Node::shouldPauseEngine)
        .Field("loggerLevel", &Node::loggerLevel)
        .Field("forcePopupDisplay", &Node::forcePopupDisplay);
}
DESCRIBE(UsercentricsConsentView) {}

UsercentricsConsentResult UsercentricsConsentResult::FromResponseJsonString(std::string_view json) {
    // Exceptions are switched off, so broken text yields a discarded value, which is no object and
    // is reported by the check below.
    const nlohmann::json answer = nlohmann::json::parse(json, nullptr, false);
    if (!answer.is_object()) throw std::invalid_argument("The consent answer is no JSON object");
    UsercentricsConsentResult result;
    result.shouldCollectConsent = answer.value("shouldCollectConsent", false);
    const auto consents = answer.find("consents");
    // A missing list is accepted and means no consents, unlike one of the wrong type.
    if (consents == answer.end()) return result;
    if (!consents->is_array()) throw std::invalid_argument("The consent answer's consents are no list");
    for (const nlohmann::json& consent : *consents) {
        // A missing templateId reads as null here and so fails the string test. One bad entry
        // rejects the whole answer.
        if (!consent.is_object() || !consent.value("templateId", nlohmann::json()).is_string())
            throw std::invalid_argument("A consent of the answer has no templateId");
        result.consents.push_back({consent["templateId"].get<std::string>(), consent.value("status", false)});
    }
    return result;
}

// Writes the form that FromResponseJsonString reads. Starting from an array keeps an empty list as
// [] instead of null, which the reader would reject.
std::string UsercentricsConsentResult::ToResponseJsonString() const {
    nlohmann::json list = nlohmann::json::array();
    for (const UsercentricsConsent& consent : consents)
        list.push_back({{"templateId", consent.templateId}, {"status", consent.status}});
    return nlohmann::json{{"consents", list}, {"shouldCollectConsent", shouldCollectConsent}}.dump();
}

// Each service becomes a Legal consent with its templateId as the service identifier, the key
// under which ConsentService stores it. Only Granted or Denied can result.
ConsentViewResult UsercentricsConsentResult::ToConsentViewResult() const {
    std::vector<Consent> list;
    for (const UsercentricsConsent& consent : consents)
        list.push_back(
            {ConsentType::Legal, consent.templateId, consent.status ? ConsentStatus::Granted : ConsentStatus::Denied});
    return {.Consents = std::move(list)};
}

void UsercentricsNativeProxyWrapper::OnResponseReceived(const Callback& callback, std::string_view responseJson) {
    Log::InfoFormat("{0}::{1}", "UsercentricsNativeProxy", "OnResponseReceived");
    Log::Info(std::string(responseJson));
    UsercentricsConsentResult result;
    try {
        result = UsercentricsConsentResult::FromResponseJsonString(responseJson);
    } catch (const std::invalid_argument& error) {
        // The callback still gets an answer, as a failure; otherwise the awaiting Ask would never
        // resume.
        return OnResponseFailed(callback, error.what());
    }
    Log::InfoFormat("shouldCollectConsent: {0} count: {1}", result.shouldCollectConsent, result.consents.size());
    if (callback) callback(result.ToConsentViewResult());
}

void UsercentricsNativeProxyWrapper::OnResponseFailed(const Callback& callback, std::string_view errorMessage) {
    Log::ErrorFormat("{0}::{1} Error message: {2}", "UsercentricsNativeProxy", "OnResponseFailed", errorMessage);
    if (callback) callback(ConsentViewResult::Failure(std::string(errorMessage)));
}

// Created on first use and kept for the life of the view. The first class found that inherits the
// wrapper is taken, so with several platforms the order of the types decides.
UsercentricsNativeProxyWrapper& UsercentricsConsentView::NativeProxy() {
    if (_lazyNativeProxy) return *_lazyNativeProxy;
    const std::vector<const ClassType*> types =
        Utility::ReflectionUtility::GetInheritingTypes(typeid(UsercentricsNativeProxyWrapper));
    if (types.empty()) throw std::runtime_error("No consent platform found");
    _lazyNativeProxy = types.front()->CreateAs<UsercentricsNativeProxyWrapper>();
    return *_lazyNativeProxy;
}

Task<ConsentViewResult> UsercentricsConsentView::Show() { return Ask(false); }
Task<ConsentViewResult> UsercentricsConsentView::ShowLegalConsentManagement() { return Ask(true); }

Task<ConsentViewResult> UsercentricsConsentView::Ask(bool management) {
    Log::InfoFormat(management ? "{0}::ShowConsentManagement" : "{0}::Show", "UsercentricsConsentView");
    // The source exists exactly while a question is pending. A second call gets an empty list
    // without an error, so the caller applies nothing.
    if (_taskCompletionSource) {
        Log::Error(management ? "UsercentricsConsentView is unable to show consent management view, this instance is "
                                "already busy showing another view."
                              : "UsercentricsConsentView is unable to show consent view, this instance is already busy "
                                "showing another view.");
        co_return ConsentViewResult{.Consents = std::vector<Consent>{}};
    }
    _taskCompletionSource.emplace();
    // The callback holds its own copy of the source, so it does not depend on the view's member.
    // TrySetResult lets a repeated answer pass without effect.
    const TaskCompletionSource<ConsentViewResult> source = *_taskCompletionSource;
    const auto answer = [source](ConsentViewResult result) { source.TrySetResult(std::move(result)); };
    if (management) {
        NativeProxy().ShowSecondLayer(answer);
    } else {
        NativeProxy().ShowFirstLayerIfNeeded(answer);
    }
    const ConsentViewResult result = co_await source.GetTask();
    // Cleared only after the answer has arrived, which lets the view be asked again.
    _taskCompletionSource.reset();
    co_return result;
}

void UsercentricsConsentView::ReinitializeConsent() {
    Log::InfoFormat("{0}::ReinitializeConsent", "UsercentricsConsentView");
    NativeProxy().ReinitializeConsent();
}

}  // namespace Helvanta::Privacy::Usercentrics
