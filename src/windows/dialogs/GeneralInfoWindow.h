#pragma once

#include "ui/window/UIWindow.h"

class LocalizedLabel;

enum class GeneralInfoWindowType { Warning, Error, Info, VideoAdFail, ReferralError };

class IGeneralInfoWindow {
public:
    virtual ~IGeneralInfoWindow() = default;

    virtual void SetType(GeneralInfoWindowType type) = 0;
    // A text key, or a text that is translated already.
    virtual void SetText(std::string_view key) = 0;
    // Translated texts for the title and the button; an empty one leaves what stands.
    virtual void SetTexts(const std::string& title, const std::string& button) = 0;

    // The button was tapped.
    Event<> TapDownload;
};

// The message box with one button. Its own texts are preloaded ones, so that it can report a failed start.
class GeneralInfoWindow : public UIWindow, public IGeneralInfoWindow {
    REFLECTED(GeneralInfoWindow);

    void SetType(GeneralInfoWindowType type) override;
    void SetText(std::string_view key) override;
    void SetTexts(const std::string& title, const std::string& button) override;

private:
    void AddListeners() override;

    Ref<SceneObject> _videoAdFailContent;
    Ref<LocalizedLabel> _okButtonText;
    Ref<LocalizedLabel> _label;
    Ref<LocalizedLabel> _title;
    Ref<Button> _okButton;
};
