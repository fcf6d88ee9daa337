#pragma once

#include "save/PrefsKeysEnum.h"
#include "store/purchases/InApp.h"

// A bundle that is sold once, and only for a while.
class SpecialOfferInAppBase : public InApp {
    REFLECTED(SpecialOfferInAppBase);

    bool OfferAlreadyBought() const;
    void SetOfferAlreadyBought(bool bought);

    // Whether it waits to be shown for the first time; Start begins its time.
    virtual bool CanStart() const = 0;
    virtual void Start() = 0;
    virtual bool IsRunning() const = 0;
    // Nothing for an offer that does not end by the clock.
    virtual std::optional<TimeSpan> TimeLeft() const { return std::nullopt; }

    bool AvailableInStore() const override { return !OfferAlreadyBought() && IsRunning(); }
    bool IsConsumable() const override { return false; }
    void RestorePurchase(const std::string& payload) override;

    int percentOff = 0;
    bool showNoAds = true;

protected:
    enum class OfferState { Waiting = 0, Bought = 1, Started = 2 };

    void Claim(RewardFeeType paidAs) override;
    OfferState State() const;
    void SetState(OfferState state);

    int _startRank = 1;

private:
    PrefsKeysEnum _stateKey = PrefsKeysEnum::WelcomeOfferBought;
};

// The main company's: it runs for some hours, and comes back after a pause until it is bought.
class SpecialOfferInApp : public SpecialOfferInAppBase {
    REFLECTED(SpecialOfferInApp);

    bool CanStart() const override;
    void Start() override;
    bool IsRunning() const override;
    std::optional<TimeSpan> TimeLeft() const override;

private:
    std::optional<TimeSpan> Age() const;

    PrefsKeysEnum _startTimeKey = PrefsKeysEnum::WelcomeOfferSmallStartTime;
    float _durationHours = 48;
    float _pauseHours = 72;
};

// An event company's: it runs from its rank up to its last one.
class EventOfferInApp : public SpecialOfferInAppBase {
    REFLECTED(EventOfferInApp);

    bool CanStart() const override;
    void Start() override { SetState(OfferState::Started); }
    bool IsRunning() const override;
    // The next event sells it again.
    bool IsConsumable() const override { return true; }
    void ResetState() { SetState(OfferState::Waiting); }

private:
    bool IsInRankRange() const;

    int _lastRank = 99;
};
