/*
 * Pins the exact text that number, string and UTF-8 helpers produce or accept, mostly as tables of
 * input and expected output. The rows lean towards the edges: rounding, signs, integer limits,
 * malformed patterns and broken byte sequences.
 */
#include <gmock/gmock.h>

#include "engine/core/DateTime.h"
#include "engine/core/NumberFormat.h"
#include "engine/core/Strings.h"
#include "engine/core/Utf8.h"

using testing::ElementsAre;

TEST(NumberFormatTest, WritesStandardFormatsAndPictures) {
    // Rounding works on the decimal digits, half away from zero: the double nearest 2.675 lies
    // slightly below it, yet F2 gives 2.68. A negative value that rounds to zero loses its sign. A
    // percent sign in a picture multiplies by 100, so 0.125 becomes 12.5.
    const std::tuple<double, const char*, const char*> cases[] = {
        {0.1 + 0.2, "", "0.3"},
        {1e15, "", "1E+15"},
        {0.00001, "", "1E-05"},
        {0.1 + 0.2, "R", "0.30000000000000004"},
        {2.675, "F2", "2.68"},
        {999.995, "F2", "1000.00"},
        {-0.001, "F2", "0.00"},
        {0.5, "F0", "1"},
        {0.004, "F1", "0.0"},
        {-1234567.891, "N2", "-1,234,567.89"},
        {0.256, "P0", "26 %"},
        {1234.5, "E2", "1.23E+003"},
        {7, "000", "007"},
        {1.5, "0.##", "1.5"},
        {0.25, "##.#", ".3"},
        {0, "#", ""},
        {1234, "#,##0.0", "1,234.0"},
        {0.125, "x0.#%", "x12.5%"},
        {-INFINITY, "F2", "-Infinity"},
        {9.9999999, "F2", "10.00"},
        {-0.0001, "0.##", "0"},
        {1e20, "N0", "100,000,000,000,000,000,000"},
        {123456789.125, "#,##0.00 pts", "123,456,789.13 pts"},
    };
    for (const auto& [value, format, text] : cases) EXPECT_EQ(NumberFormat::Format(value, format), text) << format;

    // A float is written with its own precision; widened to double it would show digits of
    // 0.100000001490116.
    EXPECT_EQ(NumberFormat::Format(0.1f), "0.1");
    EXPECT_EQ(NumberFormat::Format(-5, "D2"), "-05");
    EXPECT_EQ(NumberFormat::Format(171, "X4"), "00AB");
    // The lowest value has no positive counterpart in 64 bits, so its digits can't come from plain
    // negation.
    EXPECT_EQ(NumberFormat::Format(INT64_MIN, "N0"), "-9,223,372,036,854,775,808");
    EXPECT_EQ(NumberFormat::Format(UINT64_MAX, "D1"), "18446744073709551615");
}

TEST(NumberFormatTest, ParsesOnlyWholeTexts) {
    EXPECT_EQ(NumberFormat::TryParseInt(" +42 "), 42);
    EXPECT_EQ(NumberFormat::TryParseDouble("-1.5e3"), -1500);
    EXPECT_EQ(NumberFormat::TryParseDouble("1,234.5", NumberFormat::Thousands::Allow), 1234.5);
    // 2147483648 is one above the largest 32-bit int and must fail rather than wrap.
    for (const char* text : {"", "1.0", "2147483648", "+-1", "1x"})
        EXPECT_FALSE(NumberFormat::TryParseInt(text)) << text;
    for (const char* text : {"1,5", "inf", "1e999", "."}) EXPECT_FALSE(NumberFormat::TryParseDouble(text)) << text;
}

TEST(StringsTest, FormatsPatternsAndSurvivesBadOnes) {
    // Doubled braces stand for one literal brace, so the last part is a brace, argument 2 padded
    // to width 3, and a brace.
    EXPECT_EQ(Strings::Format("{1}: {0:N1} {{{2,3}}}", 1234.56, "cash", 7), "cash: 1,234.6 {  7}");
    EXPECT_EQ(Strings::Format("{0:h\\:mm}", TimeSpan(1, 5, 0)), "1:05");
    // An index without an argument, a name and an unclosed brace stay in the text as they are.
    EXPECT_EQ(Strings::Format("{1} {name} {0} {", true), "{1} {name} True {");
}

TEST(StringsTest, CutsAndChangesCaseByCodePoint) {
    EXPECT_THAT(Strings::Split("a,,b,", ','), ElementsAre("a", "", "b", ""));
    EXPECT_THAT(Strings::SplitAny(" a; b", "; ", Strings::Empty::Remove), ElementsAre("a", "b"));
    // The search goes on after the inserted text: the first two letters become three and the
    // remaining one is kept, making four.
    EXPECT_EQ(Strings::Replace("aaa", "aa", "aaa"), "aaaa");
    // The ß stays, since its capital form would be two letters.
    EXPECT_EQ(Strings::ToUpper("żółć straße ёж"), "ŻÓŁĆ STRAßE ЁЖ");
    // ASCII alone, and beyond it, where the case of a letter may take another number of bytes.
    const struct {
        const char* a;
        const char* b;
        bool equal;
    } cases[] = {{"Content-Type", "content-TYPE", true},
                 {"https://", "HTTPS://", true},
                 {"a[", "A{", false},
                 {"@", "`", false},
                 {"ŻÓŁĆ", "żółć", true},
                 {"ЁЖ", "ёж", true},
                 {"Ab", "Abc", false}};
    for (const auto& [a, b, equal] : cases) EXPECT_EQ(Strings::EqualsIgnoreCase(a, b), equal) << a << " " << b;
    EXPECT_TRUE(Strings::StartsWithIgnoreCase("HTTPS://host", "https://"));
    EXPECT_EQ(Strings::Truncate("é🎉x", 2), "é🎉");
    // Each of the four malformed bytes becomes its own replacement character, while a genuine
    // U+FFFD in the text below is valid.
    EXPECT_EQ(Strings::ToUtf32("a\xC0\xAF\xE2\x82"), U"a\uFFFD\uFFFD\uFFFD\uFFFD");
    EXPECT_TRUE(Strings::IsUtf8("é🎉 \uFFFD"));
    // Overlong, cut short, a surrogate, a byte that never leads.
    for (const char* text : {"a\xC0\xAF", "\xE2\x82", "\xED\xA0\x80", "ok\xFF"})
        EXPECT_FALSE(Strings::IsUtf8(text)) << text;
}
