/*
 * Declares rewards whose effect is a switch or a service rather than an amount. The shared base
 * answers the questions about quantity and look in neutral terms, leaving each kind to supply its
 * claim, name, item id and category. The line boost and the VIP spin change no state when claimed,
 * while the other kinds set a flag.
 */
#pragma once

#include "rewards/Reward.h"

// A reward that switches something on. It has no look and never shows a popup.
class EntitlementReward : public Reward {
    REFLECTED(EntitlementReward);

    // Gives callers a single unit to print, while HasQuantity tells them that there is no amount
    // worth showing.
    std::string Quantity() const override { return "1"; }
    bool HasQuantity() const override { return false; }
    RewardLook Look() const override { return {}; }
};

// Stands for a boost that its seller applies.
class LineBoostReward : public EntitlementReward {
    REFLECTED(LineBoostReward);

    // Claiming alone changes nothing, so whoever hands this reward out has to apply the boost as
    // well.
    void ClaimReward(const ClaimVisuals&, GainType) override {}
    std::string Name() const override { return "Production Line Boost"; }
    std::string ItemId() const override { return "line_boost"; }
    ItemCategory Category() const override { return ItemCategory::LineBoost; }
};

// Stands for a spin that the wheel grants itself.
class FreeVipSpinReward : public EntitlementReward {
    REFLECTED(FreeVipSpinReward);

    static std::shared_ptr<FreeVipSpinReward> CreateReward() { return std::make_shared<FreeVipSpinReward>(); }

    void ClaimReward(const ClaimVisuals& visualsData, GainType gainType) override;
    std::string Name() const override { return "Free Vip Spin"; }
    std::string ItemId() const override { return "free_vip_spin"; }
    ItemCategory Category() const override { return ItemCategory::FreeVipSpin; }
};

// Marks the piggy bank as bought in the wheel's player data; this claim itself credits no
// currency.
class PiggyBankBreakReward : public EntitlementReward {
    REFLECTED(PiggyBankBreakReward);

    void ClaimReward(const ClaimVisuals& visualsData, GainType gainType) override;
    std::string Name() const override { return "Piggy Bank Break"; }
    std::string ItemId() const override { return "PiggyBankBreak"; }
    ItemCategory Category() const override { return ItemCategory::PiggyBankBreak; }
};

// No more interstitials.
class RemoveAdsReward : public EntitlementReward {
    REFLECTED(RemoveAdsReward);

    void ClaimReward(const ClaimVisuals& visualsData, GainType gainType) override;
    std::string Name() const override;
    std::string ItemId() const override { return "no_ads"; }
    ItemCategory Category() const override { return ItemCategory::NoAds; }
};

// Writes its flag under the analytics preference type, whereas RemoveAdsReward uses the store
// type.
class RemoveAnalyticsReward : public EntitlementReward {
    REFLECTED(RemoveAnalyticsReward);

    void ClaimReward(const ClaimVisuals& visualsData, GainType gainType) override;
    std::string Name() const override;
    std::string ItemId() const override { return "no_analytics"; }
    ItemCategory Category() const override { return ItemCategory::NoAnalytics; }
};
