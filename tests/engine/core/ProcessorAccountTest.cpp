#include <time.h>

#include "engine/core/async/ProcessorAccount.h"
#include "engine/core/async/Task.h"
#include "engine/core/async/Worker.h"
#include "support/EngineFixture.h"

namespace {

double ThreadMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// Keeps the main thread busy for that much of its processor time.
void Spend(double milliseconds) {
    const double end = ThreadMilliseconds() + milliseconds;
    while (ThreadMilliseconds() < end) {
    }
}

constexpr double Slice = 5;
// Far more than the slices, so that charging any of it shows.
constexpr double Uncharged = 60;

Task<> AfterFrames(int frames, double milliseconds) {
    for (int frame = 0; frame < frames; ++frame) co_await NextFrame();
    Spend(milliseconds);
}

Task<> AfterWorker() {
    co_await RunOnWorker([] { return 1; });
    Spend(Slice);
    // Started here, and so charged too.
    co_await AfterFrames(1, Slice);
}

using ProcessorAccountTest = EngineFixture;

// The work of an exchange spreads over coroutines, workers' answers and posted calls, frames apart, among the frame
// work of the rest of the game.
TEST_F(ProcessorAccountTest, ChargesWhatItsWorkLeadsToOnLaterFramesAndNothingElse) {
    ProcessorAccount account;
    AfterFrames(2, Uncharged).Forget();
    {
        const ProcessorAccount::Charge charge(account);
        Spend(Slice);
        AfterFrames(1, Slice).Forget();
        AfterWorker().Forget();
        Engine::Post([] { Spend(Slice); });
        {
            // Another account's work inside it is not this one's.
            const ProcessorAccount::Charge inner{ProcessorAccount()};
            Spend(Uncharged);
        }
    }
    Spend(Uncharged);
    Engine::Post([] { Spend(Uncharged); });
    RunFrames(5);

    EXPECT_GE(account.Milliseconds(), 5 * Slice);
    EXPECT_LT(account.Milliseconds(), 5 * Slice + Uncharged / 2);
    EXPECT_FALSE(ProcessorAccount::Open());
}

}  // namespace
