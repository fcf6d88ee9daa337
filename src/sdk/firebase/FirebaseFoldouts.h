#pragma once

#include "sdk/core/config/ConfigNode.h"
#include "sdk/core/config/QvsdkConfigurationImporter.h"
#include "sdk/tester/TesterGUIContracts.h"

namespace Helvanta::Firebase {

// Fetches the remote parameters and writes them to the log.
class FirebaseRemoteConfigFoldout : public TesterGUI::ITesterGUIFoldout {
public:
    std::string Name() const override { return "FirebaseRemoteConfig"; }
    void FillContent(TesterGUI::IElementFactory& factory) override;
};

// Ends the game the way an exception that nobody catches does, so that the crash reporter has a test crash.
class FirebaseCrashlyticsFoldout : public TesterGUI::ITesterGUIFoldout {
public:
    static constexpr const char* TestCrashMessage = "This is a test crash, ignore.";

    std::string Name() const override { return "FirebaseCrashlytics"; }
    void FillContent(TesterGUI::IElementFactory& factory) override;
};

// Logs a test event through the analytics service.
class FirebaseSDKFoldout : public TesterGUI::ITesterGUIFoldout {
public:
    std::string Name() const override { return "FirebaseSDK"; }
    void FillContent(TesterGUI::IElementFactory& factory) override;
};

// Settings of the messaging side of phones, which travel with the SDK's configuration; nothing in the game reads them.
struct FirebaseCloudMessagingConfigNode : ConfigNode, IQvsdkConfigurationImportingConfigNode {
    REFLECTED(FirebaseCloudMessagingConfigNode);
    static constexpr std::string_view Key = "firebase";

    // "push_manual" of the two platforms.
    bool ImportConfigurationFromQvsdk(const IQvsdkConfigurationImporter& importer) override;

    // Takes "push_manual" from the maker's settings for the two platforms; false, and nothing changed, when they
    // disagree.
    bool ImportPushManual(std::string_view androidValue, std::string_view iosValue);

    bool pushManual = false;
    bool developmentForApsEnvironment = false;
    bool requestPermissionOnStart = true;
};

}  // namespace Helvanta::Firebase
