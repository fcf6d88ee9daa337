#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <fstream>

#include "platform/CrashStack.h"
#include "sdk/core/Core.h"
#include "sdk/firebase/FirebaseCrashlyticsService.h"
#include "sdk/firebase/FirebaseService.h"
#include "support/game/LaunchFixture.h"

namespace {

std::string Read(const std::filesystem::path& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), {}};
}

using CrashReportTest = LaunchFixture;

TEST_F(CrashReportTest, AForcedCrashLeavesAReadableStackThatTheNextLaunchHandsOn) {
    // The game in a process of its own, which the console's Crash command ends.
    const std::filesystem::path playtest = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "playtest";
    const int status =
        std::system(fmt::format("printf 'until ready\\ncheat Crash\\n' | '{}' --profile '{}' --no-tutorial "
                                "--now 2027-01-04T12:00:00 >/dev/null 2>&1",
                                playtest.string(), options.profile.string())
                        .c_str());
    // The shell reports a death by a signal as 128 and the signal's number.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 128 + SIGABRT) << status;

    // The crash itself writes only raw frames, which the next launch names.
    const std::filesystem::path report = options.profile / CrashStack::ReportName;
    EXPECT_THAT(Read(report), testing::StartsWith("Fatal signal 6 (Aborted)\nframes:\n0x"));

    LaunchToReady();
    const auto crashes = Core::GetService<Helvanta::FirebaseCrashlyticsService>();
    ASSERT_TRUE(crashes);
    ASSERT_THAT(crashes->ReportedExceptions(), testing::SizeIs(1));
    const std::string stack = crashes->ReportedExceptions().front();
    EXPECT_THAT(stack, testing::StartsWith("Fatal signal 6 (Aborted)\n#0 0x"));
    // Functions by name, from the command down through the console, and none of the module map.
    EXPECT_THAT(stack, testing::HasSubstr("Cheats::AddFlow"));
    EXPECT_THAT(stack, testing::HasSubstr("ConsoleCommands::Execute"));
    EXPECT_THAT(stack, testing::Not(testing::HasSubstr("modules:")));
    EXPECT_FALSE(std::filesystem::exists(report));
}

// A crash report names the player it happened to: the app-instance id, once the ads' facade has started.
TEST_F(CrashReportTest, TheReportsAreTaggedWithTheAppInstanceId) {
    LaunchToReady();
    const auto crashes = Core::GetService<Helvanta::FirebaseCrashlyticsService>();
    const auto firebase = Core::GetService<Helvanta::Firebase::IFirebaseService>();
    ASSERT_TRUE(crashes && firebase);
    ASSERT_TRUE(firebase->AppInstanceId());
    EXPECT_FALSE(firebase->AppInstanceId()->empty());
    EXPECT_EQ(crashes->UserId(), *firebase->AppInstanceId());
}

TEST(CrashStackTest, AnUnhandledExceptionIsReportedWithItsMessage) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "lurvan-crash-stack";
    std::filesystem::create_directories(folder);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        CrashStack::Install(folder);
        std::thread([] { throw std::runtime_error("the kettle boiled dry"); }).join();
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFSIGNALED(status));
    const std::optional<std::string> stack = CrashStack::TakeReport(folder);
    ASSERT_TRUE(stack);
    EXPECT_THAT(*stack, testing::StartsWith("Unhandled exception std::runtime_error: the kettle boiled dry"));
    EXPECT_FALSE(CrashStack::TakeReport(folder));
    std::filesystem::remove_all(folder);
}

}  // namespace
