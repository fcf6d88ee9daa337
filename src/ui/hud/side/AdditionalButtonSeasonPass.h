#pragma once

#include "ui/hud/side/AdditionalButtonBase.h"

enum class SeasonPassWindowPanel;

// A shortcut into the season pass window at one of its tabs, with a count of what waits there. It shows while a season
// runs, the main company is played and its rank is high enough.
class AdditionalButtonSeasonPass : public AdditionalButtonBase {
    REFLECTED(AdditionalButtonSeasonPass);

    void AddListeners() override;

protected:
    virtual SeasonPassWindowPanel Tab() const = 0;
    virtual int WaitingCount() const = 0;
};

class AdditionalButtonGifts : public AdditionalButtonSeasonPass {
    REFLECTED(AdditionalButtonGifts);

protected:
    SeasonPassWindowPanel Tab() const override;
    int WaitingCount() const override;
};

class AdditionalButtonMissions : public AdditionalButtonSeasonPass {
    REFLECTED(AdditionalButtonMissions);

protected:
    SeasonPassWindowPanel Tab() const override;
    int WaitingCount() const override;
};

class AdditionalButtonRewards : public AdditionalButtonSeasonPass {
    REFLECTED(AdditionalButtonRewards);

protected:
    SeasonPassWindowPanel Tab() const override;
    int WaitingCount() const override;
};
