/*
 * Checks where the log goes when a player mails it: to a native composer where one is set,
 * otherwise out through links that the listener records. The fixture logs one warning before each
 * test, and the tests look for its text in what was sent. Answers to EmailLog gather in results in
 * the order of the calls.
 */
#include "engine/app/GameWindow.h"
#include "platform/ExternalLinks.h"
#include "save/transfer/FileManager.h"
#include "support/SystemsFixture.h"
#include "tools/support/LogEmailHelper.h"
#include "tools/support/LogHistory.h"

using testing::ElementsAre;
using testing::HasSubstr;
using testing::MatchesRegex;

namespace {

class SupportMailTest : public SystemsFixture {
protected:
    SupportMailTest() {
        Engine::Get<LogHistory>();
        EngineLog::Warning("<script> stuck");
    }
    void EmailLog() {
        LogEmailHelper::EmailLog("Help", [this](bool sent) { results.push_back(sent); });
    }

    std::vector<bool> results;
};

TEST_F(SupportMailTest, ANativeComposerGetsTheLogAndTheSave) {
    SupportMail mail;
    // The comma operator stores the mail first and then answers true, which results receives.
    LogEmailHelper::SetNativeComposer([&](const SupportMail& composed) { return mail = composed, true; });
    EmailLog();
    ASSERT_EQ(mail.attachments.size(), 2u);
    EXPECT_THAT(FileManager::ReadAll(mail.attachments[0].file), HasSubstr("&lt;script> stuck"));
    EXPECT_TRUE(std::filesystem::exists(mail.attachments[1].file));

    // A composer that throws counts as a mail not sent: the callback still runs, with false.
    LogEmailHelper::SetNativeComposer([](const SupportMail&) -> bool { throw std::runtime_error("no mail app"); });
    EmailLog();
    EXPECT_THAT(results, ElementsAre(true, false));
}

TEST_F(SupportMailTest, ADesktopOpensTheLogAndFallsBackToAMailLink) {
    std::vector<std::string> opened;
    const Subscription listener =
        ExternalLinks::Opened().Subscribe([&](const std::string& url) { opened.push_back(url); });
    EmailLog();
    LogEmailHelper::SetDefaultEmailAddress("help@club.example");
    LogEmailHelper::EmailLog();
    // One entry for two calls, as the second passed no callback.
    EXPECT_THAT(results, ElementsAre(false));
    EXPECT_THAT(opened, ElementsAre(MatchesRegex("file:///.*/log_2027-01-0.%20[0-9.]{8}\\.htm"),
                                    MatchesRegex("mailto:help@club.example.*stuck.*")));
}

struct WithScreen {
    GameWindow window{{.offscreen = true}};
};
// WithScreen comes first among the bases, so the window is built before the engine and destroyed
// after it.
class SupportMailWithScreenTest : WithScreen, public SupportMailTest {};

TEST_F(SupportMailWithScreenTest, TheLogCarriesAScreenshot) {
    Engine::Get<LogHistory>().ExportHtml(Scratch() / "log.htm");
    EXPECT_THAT(FileManager::ReadAll(Scratch() / "log.htm"), HasSubstr("data:image/png;base64,iVBOR"));
}

}  // namespace
