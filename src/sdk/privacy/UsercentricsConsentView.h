#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "sdk/core/config/ConfigNode.h"
#include "sdk/privacy/Consent.h"

namespace Helvanta::Privacy::Usercentrics {

enum class UsercentricsPopupLayout { Default = 0, Sheet = 1, BottomPopup = 2, CenterPopup = 3, Fullscreen = 4 };
DESCRIBE_ENUM(UsercentricsPopupLayout, Default, Sheet, BottomPopup, CenterPopup, Fullscreen);
enum class UsercentricsLoggerLevel { None = 0, Error = 1, Warning = 2, Debug = 3 };
DESCRIBE_ENUM(UsercentricsLoggerLevel, None, Error, Warning, Debug);

struct UsercentricsConfigNode : ConfigNode {
    REFLECTED(UsercentricsConfigNode);
    static constexpr std::string_view Key = "usercentrics";

    std::string settingsId;
    std::string ruleSetId;
    std::string alternativeRuleSetId;
    UsercentricsPopupLayout popupLayout = UsercentricsPopupLayout::Default;
    bool shouldPauseEngine = true;
    UsercentricsLoggerLevel loggerLevel = UsercentricsLoggerLevel::None;
    // Shows the first layer also when the player has already chosen.
    bool forcePopupDisplay = false;
};

struct UsercentricsConsent {
    std::string templateId;
    bool status = false;
};

// The consent platform's answer: the player's choice for each data-processing service.
struct UsercentricsConsentResult {
    std::vector<UsercentricsConsent> consents;
    bool shouldCollectConsent = false;

    // Throws std::invalid_argument for a text that is not of that form.
    static UsercentricsConsentResult FromResponseJsonString(std::string_view json);
    std::string ToResponseJsonString() const;
    ConsentViewResult ToConsentViewResult() const;
};

// The consent platform's side: its dialogs, and its memory of what the player chose. Each show is answered once.
class UsercentricsNativeProxyWrapper : public Object {
public:
    using Callback = std::function<void(ConsentViewResult)>;

    // The first layer appears only while the player has not chosen, unless the settings force it.
    virtual void ShowFirstLayerIfNeeded(Callback callback) = 0;
    // The full settings, for changing the choice.
    virtual void ShowSecondLayer(Callback callback) = 0;
    virtual void ReinitializeConsent() = 0;

protected:
    // The platform's two answers, on the main thread.
    static void OnResponseReceived(const Callback& callback, std::string_view responseJson);
    static void OnResponseFailed(const Callback& callback, std::string_view errorMessage);
};

// The legal consent: the consent platform's dialogs, and the consents of its services.
class UsercentricsConsentView final : public Object, public IConsentView {
    REFLECTED(UsercentricsConsentView);

    ConsentType SupportedConsentTypes() const override { return ConsentType::Legal; }
    Task<ConsentViewResult> Show() override;
    Task<ConsentViewResult> ShowLegalConsentManagement() override;
    void ReinitializeConsent();

private:
    UsercentricsNativeProxyWrapper& NativeProxy();
    Task<ConsentViewResult> Ask(bool management);

    std::shared_ptr<UsercentricsNativeProxyWrapper> _lazyNativeProxy;
    std::optional<TaskCompletionSource<ConsentViewResult>> _taskCompletionSource;
};

}  // namespace Helvanta::Privacy::Usercentrics
