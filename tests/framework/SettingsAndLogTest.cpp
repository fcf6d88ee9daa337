/*
 * Checks how settings are looked up, cached and reset, and how log lines are filtered and
 * formatted. Wallet counts its own initialisations, so a test can tell a reset of its data from a
 * fresh lookup. The log tests subscribe to the engine's log and compare the lines they receive
 * with the categories selected before.
 */
#include "engine/core/reflection/Describe.h"
#include "engine/core/reflection/TypeRegistry.h"
#include "framework/log/BridgeLog.h"
#include "support/SystemsFixture.h"

using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;
using testing::MatchesRegex;

namespace {

struct Wallet : ASetting {
    REFLECTED(Wallet);
    void Init() override { ++inits; }
    // Leaves inits alone, so that a reset to defaults does not hide how often Init ran.
    void UseDefaultData() override { gold = 0; }

    int gold = 0;
    int inits = 0;
};
DESCRIBE(Wallet) { type.Base<ASetting>().Field("gold", &Wallet::gold); }

struct VipWallet : Wallet {
    REFLECTED(VipWallet);
};
DESCRIBE(VipWallet) { type.Base<Wallet>(); }

using GameSettingsTest = SystemsFixture;
using BridgeLogTest = SystemsFixture;

TEST_F(GameSettingsTest, HandsOutOneInstanceInitialisedOncePerLookup) {
    WriteSetting<Wallet>(R"({"gold": 5})");
    const Ref<Wallet> wallet = GameSettings::GetSetting<Wallet>();
    EXPECT_EQ(GameSettings::GetSetting<Wallet>(), wallet);
    EXPECT_EQ(wallet->gold, 5);

    // ClearAll resets the instance in place, without Init. ClearCache makes the next lookup run
    // Init again, on the same object, so inits goes from 1 to 2.
    GameSettings::ClearAll();
    EXPECT_EQ(wallet->gold, 0);
    EXPECT_EQ(wallet->inits, 1);

    GameSettings::ClearCache();
    EXPECT_EQ(GameSettings::GetSetting<Wallet>(), wallet);
    EXPECT_EQ(wallet->inits, 2);
}

// Only the derived setting is written, and a lookup by the base type must find that same instance.
TEST_F(GameSettingsTest, ADerivedSettingStandsForItsBase) {
    TypeRegistry::Current().Add<VipWallet>();
    WriteSetting<VipWallet>();
    EXPECT_EQ(GameSettings::GetSetting<Wallet>().As<VipWallet>(), GameSettings::GetSetting<VipWallet>());
}

TEST_F(GameSettingsTest, AMissingFileIsReportedOnce) {
    EXPECT_FALSE(GameSettings::GetSetting<Wallet>());
    EXPECT_FALSE(GameSettings::GetSetting<Wallet>());
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Setting not found"), "missing setting: Wallet"));
}

TEST_F(BridgeLogTest, WritesSelectedCategoriesAndAllErrorsWithTheirColour) {
    using enum LogMessageType;
    std::vector<std::string> lines;
    const Subscription listener = EngineLog::Listen([&](LogLevel, std::string_view line) { lines.emplace_back(line); });
    // GENERAL is left out, so "muted" is dropped. The error "a" passes regardless of its category,
    // "b" passes because one of its two categories is selected, and the Assert line is dropped
    // even though NETWORK is on.
    BridgeLog::SetLogType(NETWORK | AUDIO);
    BridgeLog::Log("muted", GENERAL);
    BridgeLog::Log(BridgeLog::Level::Assert, "never", NETWORK);
    BridgeLog::LogError("a", GENERAL);
    BridgeLog::LogWarning("b", GENERAL | NETWORK);
    BridgeLog::Log("c", AUDIO);
    BridgeLog::Log(BridgeLog::Level::Exception, std::runtime_error("bare"), AUDIO);
    EXPECT_THAT(lines, ElementsAre(MatchesRegex(R"(..:..:.. <color=#AFFDAE>\[GENERAL\]</color> a)"),
                                   EndsWith("<color=#92EC7E>[GENERAL, NETWORK]</color> b"),
                                   EndsWith("<color=#88E054>[AUDIO]</color> c"), "bare"));
    // The error and the exception count; the warning does not.
    EXPECT_EQ(TakeErrors().size(), 2u);
}

TEST_F(BridgeLogTest, TheTerminalGetsTheLineWithoutColourTags) {
    std::vector<std::string> lines;
    const Subscription listener = EngineLog::Listen([&](LogLevel, std::string_view line) { lines.emplace_back(line); });
    testing::internal::CaptureStderr();
    BridgeLog::LogError("cash <color=#ff0000>1 < 2</color> <b>", LogMessageType::GENERAL);
    const std::string printed = testing::internal::GetCapturedStderr();
    // Only colour tags are stripped: the lone < and the <b> must survive.
    EXPECT_THAT(printed, testing::AllOf(testing::StartsWith("error: "), EndsWith(" [GENERAL] cash 1 < 2 <b>\n")));
    EXPECT_THAT(lines, ElementsAre(HasSubstr("<color=#ff0000>1 < 2</color>")));
    TakeErrors();
}

}  // namespace
