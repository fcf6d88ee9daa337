/*
 * Opens a compensation popup with a gift of 50 hard currency and texts in the active language, or
 * puts up the lock view.
 */
#include "playtest/gallery/Gallery.h"
#include "rewards/kinds/CurrencyRewards.h"
#include "ui/window/WindowCommands.h"
#include "windows/compensation/CompensationPopupMediator.h"
#include "windows/lock/LockView.h"

GALLERY_OPENER(CompensationPopup) {
    CompensationPopupData gift;
    // The reward is only created here; this opener does not claim it.
    gift.Reward = HardCurrencyReward::CreateReward(50);
    gift.Header = Gallery::Phrase("On the house", "Invita la casa");
    gift.TextToDisplay = Gallery::Phrase("The lights went out last night. Please take this for your trouble!",
                                         "Anoche se fue la luz. ¡Acepta esto por las molestias!");
    OpenWindowCommand<CompensationPopup, CompensationPopupData>(gift).Execute();
}

GALLERY_OPENER(LockView) { LockView::Lock(); }
