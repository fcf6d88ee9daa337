/*
 * Runs three shortcuts into the season pass window from one shared AddListeners; the subclasses
 * supply just the tab to open and the number for the badge. One condition decides whether the
 * button shows. It is checked again each second together with the badge, so a season that ends or
 * a rank that is reached needs no event here.
 */
#include "ui/hud/side/AdditionalButtonSeasonPass.h"

#include "economy/company/AssemblyCompany.h"
#include "engine/core/reflection/Describe.h"
#include "events/season/SeasonPassSystem.h"
#include "framework/systems/Systems.h"
#include "rewards/gifts/FreeGiftsSystem.h"
#include "rewards/gifts/GiftsForAdsSystem.h"
#include "windows/season/SeasonPassWindowMediator.h"

DESCRIBE(AdditionalButtonSeasonPass) { type.Base<AdditionalButtonBase>(); }
DESCRIBE(AdditionalButtonGifts) { type.Base<AdditionalButtonSeasonPass>(); }
DESCRIBE(AdditionalButtonMissions) { type.Base<AdditionalButtonSeasonPass>(); }
DESCRIBE(AdditionalButtonRewards) { type.Base<AdditionalButtonSeasonPass>(); }

void AdditionalButtonSeasonPass::AddListeners() {
    AdditionalButtonBase::AddListeners();
    const Ref<SeasonPassSystem> seasons = Systems::Find<SeasonPassSystem>();
    if (!seasons) return SetVisible(false);
    // Holds the company as it was when the listeners were added; a later change of _currentCompany
    // counts from the next AddListeners on.
    const auto open = [seasons, company = _currentCompany] {
        return seasons && company && !company->IsEvent() && seasons->CurrentInstance() &&
               seasons->IsRankRequirementMet();
    };
    ShowWhile(open);
    const auto refresh = [this, open] {
        SetVisible(open());
        // While the button is closed, WaitingCount is not called at all and the 0 hides the badge.
        SetBadge(open() ? WaitingCount() : 0);
    };
    refresh();
    _disposables += Observables::Interval(1).Subscribe(refresh);
    OnTap([this] { OpenSeasonPassWindow(Tab()); });
}

SeasonPassWindowPanel AdditionalButtonGifts::Tab() const { return SeasonPassWindowPanel::FreeGifts; }
SeasonPassWindowPanel AdditionalButtonMissions::Tab() const { return SeasonPassWindowPanel::Missions; }
SeasonPassWindowPanel AdditionalButtonRewards::Tab() const { return SeasonPassWindowPanel::Rewards; }

int AdditionalButtonGifts::WaitingCount() const {
    const Ref<FreeGiftsSystem> free = Systems::Find<FreeGiftsSystem>();
    const Ref<GiftsForAdsSystem> forAds = Systems::Find<GiftsForAdsSystem>();
    // A system that is not there counts as 0: with 2 free gifts and no system for ads, the badge
    // shows 2.
    return (free ? free->RewardsToBeClaimedAmount() : 0) + (forAds ? forAds->RewardsToBeClaimedAmount() : 0);
}

int AdditionalButtonMissions::WaitingCount() const {
    return Systems::Get<SeasonPassSystem>()->CountClaimableObjectives();
}

int AdditionalButtonRewards::WaitingCount() const { return Systems::Get<SeasonPassSystem>()->CountAvailableRewards(); }
