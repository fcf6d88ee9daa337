/*
 * Takes one summary card from filling through showing to clearing. SetElementData activates the
 * grid cell but leaves the card itself inactive, ShowElement or Skip reveals it, and Dispose hides
 * both again. _state keeps the show animation between those calls and tells Skip whether the card
 * has been shown. ShowProgress adds the part that only manager cards have, from the collection of
 * the current company.
 */
#include "windows/chest/ChestSummaryElement.h"

#include "economy/calculators/ManagerCalculator.h"
#include "economy/company/AssemblyCompany.h"
#include "economy/company/AssemblyCompanySettings.h"
#include "economy/managers/ManagersCollection.h"
#include "economy/systems/AssemblySiteSystem.h"
#include "engine/animation/AnimationPlayer.h"
#include "engine/core/reflection/Describe.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Slider.h"
#include "framework/systems/Systems.h"
#include "rewards/cards/ManagerReward.h"
#include "ui/localization/LocalizedLabel.h"
#include "windows/chest/RewardVisualsComponent.h"

DESCRIBE(ChestSummaryElementBase) { type.Base<Component>(); }

DESCRIBE(ChestSummaryElement) {
    type.Base<ChestSummaryElementBase>()
        .Field("badgeNew", &ChestSummaryElement::_badgeNew)
        .Field("_showAnimationClip", &ChestSummaryElement::_showAnimationClip)
        .Field("_fadeInAnimationClip", &ChestSummaryElement::_fadeInAnimationClip)
        .Field("_fadeOutAnimationClip", &ChestSummaryElement::_fadeOutAnimationClip)
        .Field("_player", &ChestSummaryElement::_player)
        .Field("_cardsProgressSlider", &ChestSummaryElement::_cardsProgressSlider)
        .Field("_cardsProgressLabel", &ChestSummaryElement::_cardsProgressLabel)
        .Field("levelUpIndicator", &ChestSummaryElement::_levelUpIndicator)
        .Field("_details", &ChestSummaryElement::_details)
        .Field("_chestElementVisuals", &ChestSummaryElement::_chestElementVisuals);
}

void ChestSummaryElement::SetElementData(std::shared_ptr<IRewardDisplayData> reward,
                                         DetailsHandler openDetailsClicked) {
    // Null for any other kind of reward, which is what turns off the details button and the
    // progress below. The reward itself must not be null.
    const auto* cards = dynamic_cast<const ManagerReward*>(reward.get());
    _chestElementVisuals->SetContent(*reward);
    ShowProgress(cards);
    Node().Parent()->SetActive(true);
    Node().SetActive(false);
    // Any other card lets the tap through to the dialog.
    _details->Node().SetActive(cards);
    // The handler holds its own share of the reward, which keeps it alive for a tap long after
    // this call returns.
    _detailsClicks = _details->OnClick().Subscribe([reward, open = std::move(openDetailsClicked)] { open(reward); });
}

void ChestSummaryElement::FadeIn() { _player->Play(_fadeInAnimationClip); }

void ChestSummaryElement::FadeOut() { _player->Play(_fadeOutAnimationClip); }

Ref<AnimationState> ChestSummaryElement::ShowElement() {
    Node().SetActive(true);
    _state = _player->Play(_showAnimationClip);
    // Rewound and evaluated at once, so that the card starts from the first pose of the clip and
    // not from the one it was left in.
    _state->SetTime(0);
    _player->Evaluate();
    return _state;
}

void ChestSummaryElement::Skip() {
    // A card that was not shown yet has no _state. ShowElement activates it and supplies the state
    // that is then moved to its end.
    if (!_state) ShowElement();
    _state->SetNormalizedTime(1);
    _state->Stop();
}

void ChestSummaryElement::Dispose() {
    _player->Stop();
    // Without this, Skip on a reused card would take the old state for a shown card and leave the
    // node inactive.
    _state = nullptr;
    _chestElementVisuals->Dispose();
    _detailsClicks.Dispose();
    Node().SetActive(false);
    Node().Parent()->SetActive(false);
}

// With null cards, or a manager whose config is not found, held and needed are both 0 and the
// badge, slider and indicator are all hidden.
void ChestSummaryElement::ShowProgress(const ManagerReward* cards) {
    const AssemblyCompany& company = *Systems::Get<AssemblySiteSystem>()->CurrentAssemblyCompany();
    const ManagerConfig* config = cards ? company.GetConfigById(cards->ManagerID()) : nullptr;
    const int held = config ? company.PlayerCollectibles().GetNumCards(config->ID()) : 0;
    // Hiring has taken one of the first cards.
    const bool isNew = config && held < cards->NumElements;
    // For a reward of 5 cards, 4 held means a new manager and shows the badge; 5 or more shows the
    // slider instead.
    _badgeNew->SetActive(isNew);
    _cardsProgressSlider->Node().SetActive(config && !isNew);

    const int needed = config ? company.Settings()->GetManagerCalculator().GetCardsToNextLevel(
                                    config->ID(), config->Level, cards->Rarity())
                              : 0;
    // The config has to be checked too, because without one 0 >= 0 would light the indicator. With
    // 10 needed, 9 held leaves it off and 10 turns it on.
    if (_levelUpIndicator) _levelUpIndicator->SetActive(config && held >= needed);
    _cardsProgressSlider->SetMaxValue(static_cast<float>(needed));
    _cardsProgressSlider->SetValue(static_cast<float>(held));
    _cardsProgressLabel->SetRawText(fmt::format("{} / {}", held, needed));
}
