/*
 * Starts the core and uses its plug-ins through the general interface: configuration, tracking and
 * the mail composer. What goes out is watched from the platform side, in the analytics journal and
 * in the event for opened links.
 */
#include "engine/core/Engine.h"
#include "platform/ExternalLinks.h"
#include "platform/analytics/AnalyticsJournal.h"
#include "sdk/SdkFixture.h"
#include "sdk/core/services/IPluginsService.h"
#include "sdk/plugins/ZyvikPluginsService.h"

using namespace Helvanta;

namespace {

class PluginsServiceTest : public SdkFixture {};

}  // namespace

// The shipped configuration names the ads' facade's plug-ins: they are up with the core and answer for the native
// layer.
TEST_F(PluginsServiceTest, TheShippedPluginsStartWithTheCoreAndAnswerForTheNativeLayer) {
    ASSERT_TRUE(StartCore());
    const Ref<IPluginsService> plugins = Core::Plugins();
    ASSERT_TRUE(plugins);
    EXPECT_TRUE(dynamic_cast<ZyvikPlugins::ZyvikPluginsService*>(plugins.Get()));
    EXPECT_TRUE(plugins->IsInitialized());
    EXPECT_TRUE(plugins->System()) << "the activity service listens to its touches";

    EXPECT_EQ(plugins->Config().GetParameter("no_such_parameter", "fallback"), "fallback");

    plugins->Tracking().LogEvent("tracked");
    // The journal may hold entries from the start of the core, so the test looks at the last one.
    const auto& recorded = Engine::Get<AnalyticsJournal>().RecordedThisRun();
    ASSERT_FALSE(recorded.empty());
    EXPECT_EQ(recorded.back().outlet, ZyvikPlugins::ZyvikPluginsService::TrackingOutlet);
    EXPECT_EQ(recorded.back().name, "tracked");

    std::string opened;
    const Subscription link = ExternalLinks::Opened().Subscribe([&](const std::string& url) { opened = url; });
    plugins->Social().Mail().ShowComposer("help@example.com", "Hello", "Body", false);
    RunFrames(2);
    // Searching backwards from position 0 can match at the very start alone, so this is a prefix
    // test; what follows the recipient is not compared.
    EXPECT_EQ(opened.rfind("mailto:help@example.com", 0), 0u) << opened;
}
