/*
 * Holds what a question popup is opened with: its texts, a colour for each side and what to run on
 * either answer.
 */
#pragma once

#include "ui/binding/Mediator.h"
#include "windows/dialogs/YesNoPopup.h"

struct YesNoPopupData : MediatorData {
    // This and the three strings below are text keys, not translated texts.
    std::string TitleKey;
    std::string TextTranslationKey;
    std::string LeftKey;
    std::string RightKey;
    YesNoPopupButtonColors LeftColor = YesNoPopupButtonColors::Red;
    YesNoPopupButtonColors RightColor = YesNoPopupButtonColors::Green;
    // Either may be empty.
    std::function<void()> LeftClickHandler;
    std::function<void()> RightClickHandler;
};

class YesNoPopupMediator : public Mediator<YesNoPopupData, YesNoPopup> {
    void AddListeners() override;
    void SetMediatorData() override;
};
