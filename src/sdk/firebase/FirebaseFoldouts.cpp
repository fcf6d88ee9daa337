/*
 * Fills three tester panels with buttons and imports one messaging setting from the configuration
 * of two platforms. The work of each button, service lookup included, runs when it is pressed, so
 * a panel can be filled before its service exists. The import checks that the two platform texts
 * agree before it converts one of them to a flag.
 */
#include "sdk/firebase/FirebaseFoldouts.h"

#include <thread>

#include "engine/core/Log.h"
#include "engine/core/reflection/Describe.h"
#include "sdk/core/Core.h"
#include "sdk/firebase/FirebaseRemoteConfigService.h"
#include "sdk/firebase/FirebaseService.h"

namespace Helvanta::Firebase {

namespace {

// Accepts "true" and "false" in any letter case. Other text, such as "1" or " true", gives
// nullopt, which leaves the caller to decide how to fail.
std::optional<bool> ReadBool(std::string_view text) {
    std::string lower(text);
    // std::tolower needs a value that fits unsigned char; a negative char passed directly would be
    // undefined behaviour.
    std::ranges::transform(lower, lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (lower == "true") return true;
    if (lower == "false") return false;
    return std::nullopt;
}

[[noreturn]] void EndLikeAnUncaughtException() {
    // Thrown on a thread of its own, where nothing catches it: the process ends through std::terminate with the
    // exception in hand, as with any uncaught one.
    std::thread([] { throw std::runtime_error(FirebaseCrashlyticsFoldout::TestCrashMessage); }).join();
    // The join does not return, since the throw ends the process; abort keeps the noreturn promise
    // in the code as well.
    std::abort();
}

}  // namespace

DESCRIBE(FirebaseCloudMessagingConfigNode) {
    using Node = FirebaseCloudMessagingConfigNode;
    type.Base<ConfigNode>()
        .Field("pushManual", &Node::pushManual)
        .Field("developmentForApsEnvironment", &Node::developmentForApsEnvironment)
        .Field("requestPermissionOnStart", &Node::requestPermissionOnStart);
}

bool FirebaseCloudMessagingConfigNode::ImportConfigurationFromQvsdk(const IQvsdkConfigurationImporter& importer) {
    return ImportPushManual(importer.GetValueAndroid("push_manual"), importer.GetValueIos("push_manual"));
}

bool FirebaseCloudMessagingConfigNode::ImportPushManual(std::string_view androidValue, std::string_view iosValue) {
    constexpr std::string_view key = "push_manual";
    // Having nothing configured counts as success and keeps the present pushManual.
    if (androidValue.empty() && iosValue.empty()) return true;
    // Compares the raw texts, before letter case is folded, so "True" and "true" count as a
    // disagreement. A single empty side is no conflict, and the other one is then used.
    if (!androidValue.empty() && !iosValue.empty() && androidValue != iosValue) {
        EngineLog::Error(fmt::format(
            "{} error importing configuration from plist. Value of '{}' in AndroidParameters '{}' is not equal to "
            "value in iOS plist '{}'. Make sure they are the same and import again.",
            "FirebaseCloudMessagingConfigNode", key, androidValue, iosValue));
        return false;
    }
    const std::optional<bool> value = ReadBool(androidValue.empty() ? iosValue : androidValue);
    // Unreadable text throws, while the result false is kept for a disagreement. In both cases
    // pushManual is still unchanged.
    if (!value) throw std::invalid_argument(fmt::format("'{}' of {} is not a boolean", key, "firebase"));
    pushManual = *value;
    return true;
}

void FirebaseRemoteConfigFoldout::FillContent(TesterGUI::IElementFactory& factory) {
    factory.AddButton("Fetch Remote Config", [] {
        EngineLog::Info("FirebaseRemoteConfigFoldout :: Fetch Remote Config");
        const Ref<IFirebaseRemoteConfigService> service = Core::GetService<IFirebaseRemoteConfigService>();
        if (!service) return EngineLog::Info("FirebaseRemoteConfigFoldout :: No FirebaseRemoteConfig");
        service->FetchRemoteConfig(
            [](const RemoteParameters& parameters) {
                EngineLog::Info("FirebaseRemoteConfigFoldout :: Config Received :\n");
                for (const auto& [key, value] : parameters)
                    EngineLog::Info("FirebaseRemoteConfigFoldout :: " + key + "=" + value);
            },
            [] { EngineLog::Info("FirebaseRemoteConfigFoldout :: Fetch failed"); });
    });
}

void FirebaseCrashlyticsFoldout::FillContent(TesterGUI::IElementFactory& factory) {
    factory.AddButton("Crash", [] {
        EngineLog::Info("FirebaseCrashlyticsFoldout :: CrashTest");
        EndLikeAnUncaughtException();
    });
}

void FirebaseSDKFoldout::FillContent(TesterGUI::IElementFactory& factory) {
    factory.AddButton("Test Event", [] {
        EngineLog::Info("FirebaseSDKFoldout :: Test Event");
        // Sends a float, a text and an integer, so one press covers three parameter types. Without
        // the service only the log line above appears.
        if (const Ref<IFirebaseService> service = Core::GetService<IFirebaseService>())
            service->LogEvent("testEvent", {{"keyA", EventParameter(1.0F)},
                                            {"keyB", EventParameter(std::string("val2"))},
                                            {"keyC", EventParameter(15)}});
    });
}

}  // namespace Helvanta::Firebase
