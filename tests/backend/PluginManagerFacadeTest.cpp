/*
 * Checks that the facade announces its readiness once however often it is started, and that mail
 * text is escaped before it leaves as a link.
 */
#include "backend/plugins/PluginManagerFacade.h"
#include "platform/ExternalLinks.h"
#include "support/SystemsFixture.h"

namespace {

using PluginManagerFacadeTest = SystemsFixture;

TEST_F(PluginManagerFacadeTest, BecomesReadyOnceAndFallsSilentWhenDisposed) {
    const auto plugins = Systems::Get<PluginManagerFacade>();
    int announcements = 0;
    const Subscription listener = plugins->PluginManagerReadyEvent.Subscribe([&] { ++announcements; });
    EXPECT_EQ(plugins->DeviceInfo(), nullptr);
    // Both starts finish within the call; the second adds no announcement.
    for (int i = 0; i < 2; ++i) EXPECT_FALSE(plugins->StartPluginManager().IsPending());
    EXPECT_TRUE(plugins->PluginManagerReady());
    EXPECT_THAT(plugins->DeviceInfo()->GetPlatformVersion(), testing::MatchesRegex("[0-9]+(\\.[0-9]+)+"));

    plugins->Dispose();
    plugins->StartPluginManager().Forget();
    EXPECT_EQ(announcements, 1);
}

TEST_F(PluginManagerFacadeTest, OnlyEscapedLinksLeaveTheGame) {
    std::vector<std::string> opened;
    const Subscription listener =
        ExternalLinks::Opened().Subscribe([&](const std::string& url) { opened.push_back(url); });
    // A bare & in the body would end it and add a cc field to the mail, so it becomes %26; a space
    // becomes %20 and a plus %2B.
    Systems::Get<PluginManagerFacade>()->ShowMailComposer("help@club.example", "1 + 1", "a&cc=b\n");
    EXPECT_FALSE(ExternalLinks::Open("--help"));
    EXPECT_THAT(opened, testing::ElementsAre("mailto:help@club.example?subject=1%20%2B%201&body=a%26cc%3Db%0A"));
}

}  // namespace
