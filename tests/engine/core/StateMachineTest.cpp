/*
 * Drives a StateMachine through handlers that append to one trace string, then compares the whole
 * string, so a missing, extra or misplaced call shows. Add gives a state default enter and exit
 * marks, which a test may replace.
 */
#include <gmock/gmock.h>

#include "engine/core/StateMachine.h"

namespace {

class StateMachineTest : public testing::Test {
protected:
    StateMachine::State& Add(const std::string& name) {
        return machine->AddState(name).Enter([=, this] { trace += "+" + name; }).Exit([=, this] {
            trace += "-" + name;
        });
    }

    std::unique_ptr<StateMachine> machine = std::make_unique<StateMachine>();
    std::string trace;
};

TEST_F(StateMachineTest, ReentersAndRoutesDataUpdatesAndEventsToTheActiveState) {
    Add("A").Update([&](float) { trace += "u"; }).On("Ring", [&] { trace += "!"; });
    Add("B").EnterWith<int>([&](int number) { trace += std::to_string(number); });
    for (const char* name : {"A", "A", "B"}) {
        machine->ChangeState(name);
        machine->Update(1);
        machine->TriggerEvent("Ring");
    }
    // The handler taking an int runs in place of the plain one, so the trace gains "-B7" and no
    // "+B". The two throwing calls below add nothing and leave B active.
    machine->ChangeState("B", 7);
    EXPECT_THROW(machine->ChangeState("B", 7.0), std::invalid_argument);
    EXPECT_THROW(machine->ChangeState("C"), std::invalid_argument);
    EXPECT_EQ(trace, "+Au!-A+Au!-A+B-B7");
    EXPECT_TRUE(machine->IsIn("B"));
}

TEST_F(StateMachineTest, HandlersMayChangeTheStateOrDestroyTheMachine) {
    Add("A").Enter([&] { machine->ChangeState("B"); });
    Add("B").Exit([&] { machine->ChangeState("C"); });
    Add("C");
    Add("D").Exit([&] { machine.reset(); });
    machine->ChangeState("A");
    EXPECT_EQ(machine->CurrentState(), "B");
    // Leaving B asks for C first: C is entered, then left again for D, giving "+C-C+D". Leaving D
    // then destroys the machine, so no "+C" follows.
    machine->ChangeState("D");
    machine->ChangeState("C");
    EXPECT_EQ(trace, "-A+B+C-C+D");
}

}  // namespace
