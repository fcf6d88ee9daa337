#include <gmock/gmock.h>

#include "sdk/applinks/AppLinksService.h"

namespace {

using namespace Helvanta::AppLinks;
using testing::ElementsAre;

TEST(AppLinkTest, ALinkKeepsItsTextHostAndQueryAndParsesThePairs) {
    const AppLink link("lurvan://open/club?deep_link_value=event&name=Caf%C3%A9+Noir#top");
    EXPECT_EQ(link.Domain(), "open");
    EXPECT_EQ(link.FullPath(), "lurvan://open/club?deep_link_value=event&name=Caf%C3%A9+Noir#top");
    EXPECT_EQ(link.RawQuery(), "?deep_link_value=event&name=Caf%C3%A9+Noir");
    EXPECT_EQ(link.ParsedQuery().GetProperty("deep_link_value")->Value(), "event");
    EXPECT_EQ(link.ParsedQuery().GetProperty("name")->Value(), "Café+Noir");
    EXPECT_EQ(AppLink("lurvan://open").RawQuery(), "");
}

TEST(AppLinkTest, AQueryIsCutAtEachAmpersandAndItsFirstEquals) {
    const HttpValueCollection raw("a=1=2&flag&B=3&", false);
    ASSERT_EQ(raw.Pairs().size(), 4);
    EXPECT_EQ(raw["a"], "1=2");
    EXPECT_FALSE(raw.Pairs()[1].Key);
    EXPECT_EQ(raw.Pairs()[1].Value, "flag");
    EXPECT_EQ(raw["b"], "3");
    EXPECT_FALSE(raw.Pairs()[3].Key);
    EXPECT_EQ(raw.Pairs()[3].Value, "");
    EXPECT_THROW((void)raw["missing"], std::out_of_range);

    // Decoded, a pair without a key is dropped, but the empty one of a trailing "&" stays.
    HttpValueCollection decoded = HttpUtility::ParseQueryString("?x=%41&flag&x=b%ZZ&");
    EXPECT_THAT(decoded.GetValues("X"), ElementsAre("A", "b%ZZ"));
    EXPECT_EQ(decoded.Pairs().size(), 3);
    decoded.Remove("x");
    decoded.Add("k", "a b");
    EXPECT_EQ(decoded.ToString(), "&k=a%20b");
    EXPECT_EQ(HttpValueCollection().ToString(), "");
}

}  // namespace
