/*
 * Runs small scenarios through the TutorialSystem and compares the text their steps leave in a
 * shared diary: "a< " for a start, "a> " for an end, "~a " for a disposal. Refresh clears the
 * diary, registers a new two-step scenario and starts it; RunSeconds then moves time along before
 * a test reads the text. Another scenario locks the interface and throws on disposal, to check
 * that the lock is lifted all the same.
 */
#include "app/Game.h"
#include "engine/scene/Scene.h"
#include "support/SystemsFixture.h"
#include "tutorial/TutorialSettings.h"
#include "tutorial/TutorialSystem.h"
#include "tutorial/scenario/AScenarioStep.h"
#include "tutorial/scenario/ATutorialScenario.h"
#include "tutorial/scenarios/RankScenario.h"
#include "ui/registered/RegisteredElementsSystem.h"

namespace {

// What the steps did, and what they are to do in the middle of their second.
struct Diary {
    std::string text;
    std::function<void()> midStep;
};

class Lesson : public AScenarioStep {
public:
    Lesson(Diary& diary, std::string name) : _diary(diary) { Id = std::move(name); }

    // A lesson lasts one second: start mark at 0, midStep at 0.5, end mark at 1. An exception or a
    // cancellation in between leaves out the end mark.
    Task<> StartStepTasks() override {
        _diary.text += Id + "< ";
        co_await Delay(0.5);
        if (_diary.midStep) _diary.midStep();
        co_await Delay(0.5);
        _diary.text += Id + "> ";
    }
    void Dispose() override { _diary.text += "~" + Id + " "; }

private:
    Diary& _diary;
};

class TwoLessons : public ATutorialScenario {
public:
    explicit TwoLessons(Diary& diary) : _diary(diary) {}

    TutorialScenarioEnum ScenarioEnum() const override { return TutorialScenarioEnum::FirstPrestige; }
    PrefsKeysEnum ProgressSaveKey() const override { return PrefsKeysEnum::TutorialFirstPrestige; }

private:
    void BuildTutorialFlow() override {
        for (const char* name : {"a", "b"}) AddStep<Lesson>(_diary, name);
    }
    void TutorialInit() override {}

    Diary& _diary;
};

// A step whose clean-up fails, in a scenario that holds the game back as the ranks' scenarios do.
class BrokenCleanUp : public AScenarioStep {
public:
    // Does not end by itself, so the scenario keeps running, with the interface locked, until it
    // is terminated.
    Task<> StartStepTasks() override { co_await WaitUntilCanceled({}); }
    void Dispose() override { throw std::runtime_error("the button has gone"); }
};

class HeldBack : public RankScenario {
public:
    TutorialScenarioEnum ScenarioEnum() const override { return TutorialScenarioEnum::SecondPrestige; }
    PrefsKeysEnum ProgressSaveKey() const override { return PrefsKeysEnum::TutorialSecondPrestige; }

private:
    void BuildTutorialFlow() override { AddStep<BrokenCleanUp>(); }
    void TutorialInit() override {
        RankScenario::TutorialInit();
        LockInterface();
    }
};

class ScenarioTest : public SystemsFixture {
protected:
    ScenarioTest() : SystemsFixture(Game::RegisterTypes) { Scene::Load("Main"); }
    // Steps write to the diary when disposed, so the system has to go here, before the diary
    // member is destroyed.
    ~ScenarioTest() override { Systems::Remove<TutorialSystem>(); }

    // As every load of a company does.
    void Refresh() {
        diary.text.clear();
        Tutorial().Remove(TutorialScenarioEnum::FirstPrestige);
        // Each call builds a new scenario object, so completion has to outlast the old object for
        // the predicate to turn the new one down.
        Tutorial().Add(std::make_shared<TwoLessons>(diary),
                       [](ATutorialScenario& scenario) { return !scenario.IsCompleted(); });
        Tutorial().RefreshTutorials();
    }
    static TutorialSystem& Tutorial() { return *Systems::Get<TutorialSystem>(); }

    Diary diary;
};

}  // namespace

TEST_F(ScenarioTest, StepsRunInTurnAndACompletedScenarioNeverRunsAgain) {
    const EventLog<TutorialScenarioCompletedGameEvent> completed;
    Refresh();
    RunSeconds(3);
    EXPECT_EQ(diary.text, "a< a> b< b> ~a ~b ");
    EXPECT_EQ(completed.size(), 1);
    Refresh();
    EXPECT_EQ(diary.text, "");
}

TEST_F(ScenarioTest, ATerminatedScenarioStopsDeadAndStartsOverNextTime) {
    Refresh();
    // By 1.3 seconds a has ended, at 1, and b has not reached its middle, at 1.5. So b gets no end
    // mark, yet both are disposed.
    RunSeconds(1.3);
    Tutorial().TerminateTutorial();
    RunSeconds(3);
    EXPECT_EQ(diary.text, "a< a> b< ~a ~b ");
    Refresh();
    // No time passes after Refresh, so the first step has to start within that call.
    EXPECT_EQ(diary.text, "a< ");
}

TEST_F(ScenarioTest, AStepMayEndTheWholeSystem) {
    // Removes the system from inside a step that it is running; b is disposed without ever having
    // started.
    diary.midStep = [] { Systems::Remove<TutorialSystem>(); };
    Refresh();
    RunSeconds(3);
    EXPECT_EQ(diary.text, "a< ~a ~b ");
}

TEST_F(ScenarioTest, AFailingStepIsLoggedAndHoldsTheScenario) {
    diary.midStep = [] { throw std::runtime_error("no such button"); };
    Refresh();
    RunSeconds(3);
    // Neither step is disposed, as the scenario stays the running one.
    EXPECT_EQ(diary.text, "a< ");
    EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("no such button")));
    EXPECT_FALSE(Tutorial().RunningScenario()->IsCompleted());
}

TEST_F(ScenarioTest, NothingStartsWhileTutorialsAreSwitchedOff) {
    options.arguments = {"--no-tutorial"};
    Relaunch();
    Refresh();
    EXPECT_EQ(diary.text, "");
}

TEST_F(ScenarioTest, AStepThatFailsToCleanUpStillLeavesTheGameFree) {
    Tutorial().Add(std::make_shared<HeldBack>(), [](ATutorialScenario& scenario) { return !scenario.IsCompleted(); });
    Tutorial().RefreshTutorials();
    RunSeconds(0.5);
    // Both locks must be on at this point, or the last two checks would pass without anything
    // having been lifted.
    ASSERT_TRUE(Tutorial().DisableHUDInit);
    ASSERT_FALSE(Systems::Get<RegisteredElementsSystem>()->IsTypeInteractive(RegisteredElementType::TopHudRankUp));
    Tutorial().TerminateTutorial();
    EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("the button has gone")));
    EXPECT_FALSE(Tutorial().DisableHUDInit);
    EXPECT_TRUE(Systems::Get<RegisteredElementsSystem>()->IsTypeInteractive(RegisteredElementType::TopHudRankUp));
}
