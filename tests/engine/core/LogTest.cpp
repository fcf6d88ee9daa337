#include <gmock/gmock.h>

#include "engine/core/Log.h"

using testing::HasSubstr;
using testing::Not;

TEST(LogTest, AConcealedTextShowsOnlyItsFirstCharactersWhereverALineHoldsIt) {
    EngineLog::Conceal("0123456789abcdef0123456789abcdef");
    EngineLog::Conceal("short");
    testing::internal::CaptureStderr();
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
    EngineLog::Error("The value a\0b is not a proper value"s);
    EngineLog::Warning("the next line");
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "error: The value a\0b is not a proper value\nwarning: the next line\n"s);
}
