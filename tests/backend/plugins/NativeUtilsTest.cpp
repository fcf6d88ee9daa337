/*
 * Checks the version parsing and ordering, the splitting and the MD5 helper that the native
 * utilities offer, on plain values and without any fixture.
 */
#include <gmock/gmock.h>

#include "backend/plugins/ZyvikNativeUtils.h"

namespace {

using Monetization::AppVersion;
using namespace Monetization::ZyvikNativeUtils;

TEST(AppVersionTest, ComparesPartByPartWithAMissingPartLowest) {
    struct Case {
        const char* app;
        const char* store;
        bool newest;
        bool inReview;
    };
    // Parts compare as numbers, so 1.10 is above 1.9, and 1.2 is below 1.2.0 because its third
    // part is missing. Equal versions count as newest but not as in review.
    for (const Case& c :
         {Case{"1.2", "1.2.0", false, false}, Case{"1.3.0", "1.2.9", true, true}, Case{"1.2.9", "1.2.9", true, false},
          Case{"1.10", "1.9", true, true}, Case{"0.9.9.9", "1.0", false, false}}) {
        const AppVersion app = AppVersion::Parse(c.app), store = AppVersion::Parse(c.store);
        EXPECT_EQ(app >= store, c.newest) << c.app << " against " << c.store;
        EXPECT_EQ(app > store, c.inReview) << c.app << " against " << c.store;
    }
    // A default version prints two parts, while a parsed one keeps as many as it was given.
    EXPECT_EQ(AppVersion().ToString(), "0.0");
    EXPECT_EQ(AppVersion::Parse("1.0.0").ToString(), "1.0.0");
}

TEST(AppVersionTest, OnlyTwoToFourWholeNumbersAreAVersion) {
    for (const char* text : {"", "1", "1.2.3.4.5", "1..2", "1.2.", ".1.2", "1.-2", "1.2a", "v1.2", "1.2 ", "1,2"})
        EXPECT_THROW(AppVersion::Parse(text), std::invalid_argument) << "'" << text << "'";
}

TEST(NativeUtilsTest, SplitDropsEmptyPiecesAndTheDigestIsLowerCaseHex) {
    EXPECT_THAT(SplitWithoutEmpty("..com..lurvan.nights.", '.'), testing::ElementsAre("com", "lurvan", "nights"));
    EXPECT_THAT(SplitWithoutEmpty("", '.'), testing::IsEmpty());
    EXPECT_EQ(CreateMD5("abc"), "900150983cd24fb0d6963f7d28e17f72");
}

}  // namespace
