/*
 * Brings up reward and chest screens, each opener setting up one of them. DoubledGold, RankChest
 * and FullChest claim their rewards under GainType::Cheats, while WidgetSheet and TimeWarp only
 * put something on show. ChestSummary starts no chest itself but hurries an animation on to its
 * summary, so one has to be under way.
 */
#include "economy/company/AssemblyCompany.h"
#include "engine/scene/Scene.h"
#include "framework/systems/Systems.h"
#include "playtest/Playtest.h"
#include "playtest/gallery/Gallery.h"
#include "rewards/cards/ManagerReward.h"
#include "rewards/chests/BoxReward.h"
#include "rewards/kinds/CurrencyRewards.h"
#include "tools/cheats/Cheats.h"
#include "ui/rewards/RewardPanel.h"
#include "ui/widgets/MovingText.h"
#include "ui/widgets/TiledSlider.h"
#include "ui/window/WindowCommands.h"
#include "windows/chest/ChestAnimation.h"
#include "windows/chest/ChestAnimationCommand.h"
#include "windows/managers/ManagerViewData.h"
#include "windows/timewarp/TimeWarpBlurAnimationMediator.h"

GALLERY_OPENER(DoubledGold) {
    HardCurrencyReward::CreateReward(50)->ClaimReward(ClaimRewardVisualsData(ChestAnimationData(), false, {}, true),
                                                      GainType::Cheats);
}

GALLERY_OPENER(RankChest) {
    std::vector<ManagerViewDataPtr> newcomers;
    for (const auto& config : Cheats::Company().GetAllManagerConfigs()) {
        if (config->IsLineId() && newcomers.size() < 5) newcomers.push_back(ManagerViewData::Of(config->ID()));
    }
    // The first newcomer also supplies the element id, and at(0) throws if no manager passed the
    // filter.
    const ChestAnimationData data(4, "Silver", BoxRarity::Silver, newcomers.at(0)->ID.ElementId, newcomers);
    BoxReward::CreateReward("Silver", "")->ClaimReward(ClaimRewardVisualsData(data), GainType::Cheats);
}

GALLERY_OPENER(WidgetSheet) {
    const Ref<SceneObject> sheet = Template<>("showcase/WidgetSheet").Instantiate(Scene::Find("DialogCanvas"));
    // One slider stands at 2 of 5 and the other at 5 of 5, so both looks can be seen side by side.
    for (const auto& [name, value] : {std::pair("Partial", 2), std::pair("Full", 5)}) {
        const Ref<TiledSlider> slider = sheet->FindDescendant(name)->GetComponent<TiledSlider>();
        slider->SetMax(5);
        slider->SetValue(value);
    }
    sheet->GetComponentInChildren<MovingText>()->SetText(
        Gallery::Phrase("No more videos<br>Twice the cash<br>A chest a day",
                        "Sin más vídeos<br>El doble de dinero<br>Un cofre al día"));

    // The sheet needs at least four reward panels, or at() throws. They are filled in the order in
    // which the search returns them.
    const auto panels = sheet->GetComponentsInChildren<RewardPanel>();
    panels.at(0)->SetReward(HardCurrencyReward::CreateReward(250));
    panels.at(1)->SetReward(ManagerReward::CreateReward(Cheats::Company().GetAllManagerConfigs().back()->ID(), 8));
    panels.at(2)->SetReward(BoxReward::CreateReward("Epic", ""));
    panels.at(3)->SetReward(BoxReward::CreateReward("Gold", ""));
}

GALLERY_OPENER(ChestSummary) {
    // Declared before the subscription, whose handler writes to it, so that it is destroyed after
    // it.
    bool reached = false;
    const Subscription watching = ChestAnimation::AnimationStateChanged().Subscribe(
        [&](ChestPopupAnimationState state) { reached = state == ChestPopupAnimationState::Summary; });
    game.Until("the chest's summary", [&] {
        // The answer is read after the key press, so a change of state that the key brings about
        // at once ends the wait.
        if (!reached) game.Key(KeyCode::Escape);
        return reached;
    });
}

GALLERY_OPENER(FullChest) {
    RewardDisplayList rewards{ResearchReward::CreateReward(1200), HardCurrencyReward::CreateReward(40)};
    // Managers are taken at 0, 5, 10, 15 and 20, so a company with fewer than 21 fills fewer
    // slots.
    const ManagerConfigList& managers = Cheats::Company().GetAllManagerConfigs();
    // Five managers from across the company, which with the research and the gold fill the summary's slots.
    for (std::size_t i = 0; i < managers.size() && rewards.size() < 7; i += 5)
        rewards.push_back(ManagerReward::CreateReward(managers[i]->ID(), 3));
    // Claimed one by one without visuals, so that the single animation below shows them all
    // together.
    for (const auto& reward : rewards) dynamic_cast<Reward&>(*reward).ClaimReward(std::nullopt, GainType::Cheats);
    Systems::Get<AnimationSystem>()->Animate(
        std::make_shared<ChestAnimationCommand>(rewards, ChestAnimationData("Epic", BoxRarity::Epic), false));
}

// The window gets default data, and nothing is claimed.
GALLERY_OPENER(TimeWarp) {
    OpenWindowCommand<TimeWarpBlurAnimationWindow, TimeWarpBlurAnimationData>(TimeWarpBlurAnimationData()).Execute();
}
