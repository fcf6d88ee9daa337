#include "engine/scene/SceneObject.h"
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
    static std::string Caption(const std::string& tier) {
        const Ref<SceneObject> caption = Part(tier, "Texts")->FindDescendant("Name");
        return caption->ActiveInHierarchy() ? caption->GetComponent<Text>()->GetText() : "";
    }

    std::shared_ptr<ReferralData> data;
};

}  // namespace

TEST_F(ReferralTiersTest, TheLastPrizeIsNamedAndLitAsTheOthersAre) {
    ASSERT_TRUE(Window());
    const int last = data->Rewards.back().RequiredReferrals;
    struct Case {
        int friends, claimed;
        bool lit;
    };
    for (const Case& state : {Case{0, 0, false}, Case{last - 1, 0, false}, Case{last, 0, true}, Case{last, 5, true}}) {
        Show(state.friends, state.claimed);
        SCOPED_TRACE(testing::Message() << state.friends << " friends, " << state.claimed << " claimed");
        EXPECT_EQ(Part("T5", "Back")->ActiveInHierarchy(), state.lit) << "its backdrop lights up once it is reached";
        EXPECT_EQ(Caption("T5"), Caption("T1")) << "a currency is named over its amount, as on the first tier";
        EXPECT_EQ(Caption("T5"), "Gold");
    }

    // A chest there is written by its name, which needs no caption over it.
    data->Rewards.back().Reward = data->Rewards[1].Reward;
    Show(0, 0);
    EXPECT_EQ(Caption("T5"), "");
    EXPECT_EQ(Part("T5", "Value")->GetComponent<Text>()->GetText(), data->Rewards[1].Reward->Name());
}
