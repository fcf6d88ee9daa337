#include "app/Game.h"
#include "support/SystemsFixture.h"
#include "ui/animation/AnimationSystem.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// An animation that does what the test tells it when it is started.
struct Scripted : IAnimation {
    enum class Start { Hold, Throw, EndThenThrow };
    explicit Scripted(Start start) : start(start) {}

    void Animate(std::function<void()> ended) override {
        ++started;
        if (start == Start::EndThenThrow) ended();
        if (start != Start::Hold) throw std::runtime_error("no chest to open");
        end = std::move(ended);
    }
    bool ShowInterstitialWhenFinished() const override { return false; }
    void Dispose() override { ++disposed; }

    Start start;
    std::function<void()> end;
    int started = 0;
    int disposed = 0;
};

class AnimationSystemTest : public SystemsFixture {
protected:
    AnimationSystemTest() : SystemsFixture(Game::RegisterTypes) {}
};

}  // namespace

// One that throws as it starts is logged, let go of and counted as ended: the queue goes on, and the run still ends
// once, so nothing that waits for it stays locked. One that reported its end before throwing is not ended twice.
TEST_F(AnimationSystemTest, AnAnimationThatThrowsEndsItsTurnAndTheRunGoesOn) {
    for (const Scripted::Start failure : {Scripted::Start::Throw, Scripted::Start::EndThenThrow}) {
        SCOPED_TRACE(static_cast<int>(failure));
        const Ref<AnimationSystem> animations = Systems::Get<AnimationSystem>();
        const EventLog<ChestAnimationGameEvent> run;
        const auto first = std::make_shared<Scripted>(Scripted::Start::Hold);
        const auto failing = std::make_shared<Scripted>(failure);
        const auto last = std::make_shared<Scripted>(Scripted::Start::Hold);
        for (const auto& animation : {first, failing, last}) animations->Animate(animation);

        first->end();
        EXPECT_EQ(failing->disposed, 1);
        EXPECT_EQ(animations->CurrentAnimation(), last.get());
        EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("An animation failed: no chest to open")));
        last->end();
        EXPECT_FALSE(animations->IsPlayingChestAnimation());
        std::vector<bool> states;
        for (const ChestAnimationGameEvent& event : run) states.push_back(event.State);
        EXPECT_THAT(states, ElementsAre(true, true, true, false));
        EXPECT_EQ(last->started, 1);
    }
}
