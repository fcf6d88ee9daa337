#include "playtest/gallery/Gallery.h"
#include "rewards/kinds/CurrencyRewards.h"
#include "ui/window/WindowCommands.h"
#include "windows/compensation/CompensationPopupMediator.h"
#include "windows/lock/LockView.h"

GALLERY_OPENER(CompensationPopup) {
    CompensationPopupData gift;
    gift.Reward = HardCurrencyReward::CreateReward(50);
    gift.Header = "On the house";
    gift.TextToDisplay = "The lights went out last night. Please take this for your trouble!";
    OpenWindowCommand<CompensationPopup, CompensationPopupData>(gift).Execute();
}

GALLERY_OPENER(LockView) { LockView::Lock(); }
