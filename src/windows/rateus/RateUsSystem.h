#pragma once

#include "framework/systems/GameSystem.h"

enum class RateUsStyle { Safe, Risky };
enum class RateUsPopupEntryPoint { FreeChest, DuringRankUp, Test };

// The player has answered.
struct RateUsGameEvent {
    bool WasRateUsAccepted = false;
};

struct RateUsPopUpShownGameEvent {
    int NumberOfTimesPopupWasShown = 0;
    RateUsPopupEntryPoint EntryPoint = RateUsPopupEntryPoint::Test;
};

// Asks for a rating: at most once a day, never during a tutorial, and never again once the player has agreed.
class RateUsSystem : public GameSystem {
    REFLECTED(RateUsSystem);

    // True if the popup was requested.
    bool TryOpenRateUsPopup(RateUsPopupEntryPoint entryPoint);
    static RateUsStyle GetRateUsStyle();

    bool TutorialLocking = false;

private:
    // Why it may not ask now; empty if it may.
    std::string Refusal() const;
};
