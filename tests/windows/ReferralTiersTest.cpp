#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/systems/Systems.h"
#include "rewards/referrals/ReferralSystem.h"
#include "support/game/LaunchFixture.h"
#include "ui/window/CanvasUISystem.h"
#include "ui/window/WindowCommands.h"
#include "windows/codes/ReferralWindowMediator.h"

namespace {

// The invitation's window in the running game, its row of prizes set to a number of friends and of prizes claimed.
class ReferralTiersTest : public LaunchFixture {
protected:
    ReferralTiersTest() {
        LaunchToReady();
        game->Wait(3);
        data = ReferralData::From(*Systems::Get<ReferralSystem>());
        OpenWindowCommand<ReferralWindow, ReferralData>(data).Execute();
        game->Wait(1);
    }

    static Ref<ReferralWindow> Window() { return Systems::Get<CanvasUISystem>()->GetWindowInstance<ReferralWindow>(); }
    void Show(int friends, int claimed) {
        Window()->SetReferralProgress(friends, claimed, data->Rewards);
        game->Wait(0.5);
    }
    static Ref<SceneObject> Part(const std::string& tier, std::string_view name) {
        return Window()->Node().FindDescendant(tier)->FindDescendant(name);
    }
    static std::string Written(const std::string& tier, std::string_view name) {
        const Ref<SceneObject> label = Part(tier, "Texts")->FindDescendant(name);
        return label->ActiveInHierarchy() ? label->GetComponent<Text>()->GetText() : "";
    }
    // The parts of a tier that show, by name, from its top down.
    static std::vector<std::string> Showing(const std::string& tier) {
        std::vector<std::string> names;
        const Ref<SceneObject> top = Window()->Node().FindDescendant(tier);
        for (const Ref<RectTransform>& part : top->GetComponentsInChildren<RectTransform>())
            if (&part->Node() != top.Get()) names.push_back(part->Node().Name());
        return names;
    }

    std::shared_ptr<ReferralData> data;
};

}  // namespace

// The last prize is laid out as the others are, its badge apart: a currency's name over its bare amount, in each state.
TEST_F(ReferralTiersTest, TheLastPrizeIsWrittenAndShownAsTheOthersAre) {
    ASSERT_TRUE(Window());
    const int last = data->Rewards.back().RequiredReferrals;
    struct Case {
        int friends, claimed;
    };
    // The first and the last tier in the same state: neither reached, both reached, both claimed.
    for (const Case& state : {Case{0, 0}, Case{last, 0}, Case{last, 5}}) {
        Show(state.friends, state.claimed);
        SCOPED_TRACE(testing::Message() << state.friends << " friends, " << state.claimed << " claimed");
        EXPECT_EQ(Showing("T5"), Showing("T1"));
        EXPECT_EQ(Written("T5", "Name"), "Gold");
        EXPECT_EQ(Written("T5", "Value"), data->Rewards.back().Reward->Quantity());
    }

    // A chest there is written by its name alone.
    data->Rewards.back().Reward = data->Rewards[1].Reward;
    Show(0, 0);
    EXPECT_EQ(Written("T5", "Name"), data->Rewards[1].Reward->Name());
    EXPECT_EQ(Written("T5", "Value"), "");
}
