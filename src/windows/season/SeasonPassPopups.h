#pragma once

#include "events/season/MedalsBasedRewardContainer.h"
#include "rewards/objectives/Objective.h"
#include "ui/binding/Mediator.h"
#include "ui/window/UIWindow.h"

class LocalizedLabel;
class Text;

struct ReplaceMissionData : MediatorData {
    ReplaceMissionData(int gemsPrice, ObjectivePtr objective) : GemsPrice(gemsPrice), Objective(std::move(objective)) {}

    int GemsPrice;
    ObjectivePtr Objective;
};

// Asks for gold to swap a mission for another, and offers the premium pass, which swaps one a day for free.
class ReplaceMissionPopup : public UIWindow {
    REFLECTED(ReplaceMissionPopup);

    void SetPrice(int gemsPrice);
    void SetSeasonPassActive(bool isActive);

    Event<> OkClick;
    Event<> SeasonPassClick;

protected:
    void AddListeners() override;

private:
    Ref<SceneObject> _seasonPassContent;
    Ref<Button> _okButton, _seasonPassButton;
    Ref<Text> _priceLabel;
};

class ReplaceMissionMediator : public Mediator<ReplaceMissionData, ReplaceMissionPopup> {
    void AddListeners() override;
    void SetMediatorData() override;

    // Without enough gold the popup closes behind the offer of more, and the mission stays.
    void OkClickHandler();
    void SeasonPassClickHandler();
};

struct CompleteTierData : MediatorData {
    CompleteTierData(int tier, SeasonTierPtr rewardContainer)
        : Tier(tier), RewardContainer(std::move(rewardContainer)) {}

    int Price() const { return RewardContainer->GetUnlockGoldPrice(); }

    // The tier to reach, from 1.
    int Tier;
    SeasonTierPtr RewardContainer;
};

// Reaches the next tier at once, for gold.
class CompleteTierWindow : public UIWindow {
    REFLECTED(CompleteTierWindow);

    void SetData(int tier, int price);

    Event<> ClaimClick;

protected:
    void AddListeners() override;

private:
    Ref<Text> _headerTierLabel, _oldTierLabel, _newTierLabel, _priceLabel;
    Ref<LocalizedLabel> _titleLabel, _descLabel;
    Ref<Button> _claimButton;
};

class CompleteTierWindowMediator : public Mediator<CompleteTierData, CompleteTierWindow> {
    void AddListeners() override;
    void SetMediatorData() override;

    void ClaimClickHandler();
};

// "12x": what the premium pass is worth this season, on any template that advertises it.
class SeasonPassValueBadge : public Component {
    REFLECTED(SeasonPassValueBadge);

    void UpdateValueText();

private:
    void Awake() override;
    void OnDestroy() override { _premiumChanges.Dispose(); }

    Ref<Text> _valueText;
    // Each badge follows the pass on its own, so that one going away leaves the others current.
    Subscription _premiumChanges;
};
