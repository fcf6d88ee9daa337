/*
 * Checks the text that the log writes to the error stream, which each test captures, and which
 * errors it counts. Concealing and line endings concern the written text only; the offline
 * exception concerns the count only, so an exempt line is still written.
 */
#include <gmock/gmock.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

using testing::HasSubstr;
using testing::Not;

TEST(LogTest, AConcealedTextShowsOnlyItsFirstCharactersWhereverALineHoldsIt) {
    EngineLog::Conceal("0123456789abcdef0123456789abcdef");
    // Too short to be concealed, since hiding it would garble ordinary words, as the warning below
    // shows.
    EngineLog::Conceal("short");
    testing::internal::CaptureStderr();
    // The second run of digits is the concealed text and half of it again. It contains the text
    // twice, overlapping; the first match becomes "012345..." and the remaining 16 characters no
    // longer match.
    EngineLog::Info("key_0123456789abcdef0123456789abcdef and 0123456789abcdef0123456789abcdef0123456789abcdef");
    EngineLog::Warning("a short word");
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_THAT(log, Not(HasSubstr("0123456789abcdef0123456789abcdef")));
    EXPECT_THAT(log, HasSubstr("key_012345... and 012345...0123456789abcdef\n"));
    EXPECT_THAT(log, HasSubstr("warning: a short word"));
}

TEST(LogTest, ALineWithAZeroByteIsWrittenWholeAndEndsOnItsOwn) {
    using namespace std::string_literals;
    testing::internal::CaptureStderr();
    // The s suffix keeps the length; as a plain literal the text would end at the zero byte.
    EngineLog::Error("The value a\0b is not a proper value"s);
    EngineLog::Warning("the next line");
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "error: The value a\0b is not a proper value\nwarning: the next line\n"s);
}

// The errors of a start without the service pass, each only as its whole line: the same words in another line, or
// another line of the same failure, still count, and so does a fetch that failed for a cause other than a missing
// connection.
TEST(LogTest, OnlyTheListedLinesOfAStartWithoutTheServiceAreLeftOutOfTheCount) {
    // For a failed arrival the cause decides: a timeout or an unresolved host passes, a refused
    // certificate does not.
    const struct {
        std::string_view line;
        bool offline;
    } lines[] = {
        {"12:00:03 <color=#c0e0d0>[NETWORK]</color> Firebase config download failed", true},
        {"ServiceFirebaseRemoteConfig OnFetchFailed.", true},
        {"No service to fetch the remote parameters from", true},
        {"The remote parameters did not arrive: The operation has timed out.", true},
        {"The remote parameters did not arrive: Couldn't resolve host name.", true},
        // A cause that no missing connection explains.
        {"The remote parameters did not arrive: Plain HTTP is refused.", false},
        {"The remote parameters did not arrive: SSL peer certificate or SSH remote key was not OK.", false},
        {"The remote parameters did not arrive: The answer is larger than 1048576 bytes.", false},
        {"Downloading Firebase Remote Config failed.", true},
        {"Firebase config download failed", false},
        {"12:00:03 [FILELOADING] Firebase config download failed", false},
        {"12:00:03 [NETWORK] Firebase config download failed again", false},
        {"Downloading Firebase Remote Config failed. Retrying.", false},
        {"The service refused the remote parameters: The remote server returned an error: (500).", false},
        {"The remote parameters are no JSON object of strings", false},
        {"'ConsentConfigNode' is not set up. This is required for ConsentService to work.", false},
    };
    // Created before the first line is logged, and the count is expected to start from zero.
    const Engine engine({.printedLogLevel = LogLevel::Error});
    testing::internal::CaptureStderr();
    int faults = 0;
    for (const auto& [line, offline] : lines) {
        EXPECT_EQ(EngineLog::IsOfflineError(line), offline) << line;
        EngineLog::Error(line);
        faults += offline ? 0 : 1;
        // Checked after each line, so that a failure names the line that moved the count. Of the
        // 16 lines, 6 leave it alone and it ends at 10.
        EXPECT_EQ(EngineLog::ErrorCount(), faults) << line;
    }
    // They are errors all the same where they are written.
    EXPECT_THAT(testing::internal::GetCapturedStderr(),
                HasSubstr("error: Downloading Firebase Remote Config failed.\n"));
}
