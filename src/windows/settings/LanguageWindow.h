/*
 * Declares the language picker: the mediator passes the languages in its data to the window, which
 * shows a button for each. Plain ILanguage pointers run through all of it and nothing here deletes
 * them, so the languages have to outlive the window and its buttons.
 */
#pragma once

#include "sdk/localization/Language.h"
#include "ui/binding/Mediator.h"
#include "ui/widgets/ModelBindedList.h"
#include "ui/window/UIWindow.h"

class Text;

// Switches the game to its language, and is lit while that is in use.
class LanguageButton : public Component {
    REFLECTED(LanguageButton);

    void SetData(const Helvanta::ILanguage* language);

private:
    void Awake() override;
    void Refresh();
    void SetHighlight(bool isHighlighted);
    void Choose() const;

    Ref<Button> _button;
    Ref<Text> _label;
    Ref<Text> _localizedLabel;
    Ref<SceneObject> _selected;
    Ref<SceneObject> _notSelected;
    // Of the language's own name; either may be left to the label's own.
    std::string _selectedFontMaterial;
    std::string _notSelectedFontMaterial;
    // Not owned, and null until SetData. Choose hands it on without a check, so SetData has to
    // come before the first tap.
    const Helvanta::ILanguage* _language = nullptr;
};

class LanguageWindow : public UIWindow {
    REFLECTED(LanguageWindow);

    void SetData(const std::vector<const Helvanta::ILanguage*>& languages);

private:
    void AddListeners() override { CloseOnClick(_close); }

    Template<LanguageButton> _languageButtonPrefab;
    Ref<SceneObject> _languageButtonsParent;
    Ref<Button> _close;
    ModelBindedList<const Helvanta::ILanguage*, LanguageButton> _buttons;
};

struct LanguageWindowMediatorData : MediatorData {
    std::vector<const Helvanta::ILanguage*> Languages;
};

// Data goes one way, from the mediator to the view. The choice does not come back through here, as
// the buttons apply it themselves.
class LanguageWindowMediator : public Mediator<LanguageWindowMediatorData, LanguageWindow> {
    void AddListeners() override { CloseWindowOnRequest(true); }
    void SetMediatorData() override { _typedView->SetData(_data->Languages); }
};
