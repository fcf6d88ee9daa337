#include <gmock/gmock.h>

#include <fstream>
#include <utility>

#include "backend/game/PlayFabLoginSystem.h"
#include "engine/app/Clipboard.h"
#include "engine/core/Engine.h"
#include "engine/net/ServiceAddress.h"
#include "framework/systems/Systems.h"
#include "platform/gameservices/GameServicesPlatform.h"
#include "playtest/Sight.h"
#include "rewards/referrals/ReferralSystem.h"
#include "save/SaveSystem.h"
#include "server/storage/Storage.h"
#include "support/game/LaunchFixture.h"
#include "ui/localization/Localize.h"
#include "ui/window/CanvasUISystem.h"
#include "windows/toast/OpenToastCommand.h"

namespace {

// The referral system of the game, over the service that runs inside it.
class ReferralTest : public LaunchFixture {
protected:
    ReferralTest() {
        LaunchToReady();
        game->Wait(2);
        // The profile has no game-services account to link, which the start-up waits for; this starts it at once.
        const Task<> started = Referrals().ReferralSystem::Initialize();
        game->Until("the referral system", [&] { return started.IsCompleted(); }, 20);
    }

    static ReferralSystem& Referrals() { return *Systems::Get<ReferralSystem>(); }

    // Each prize is shown in turn, a moment after its claim, until the player taps it away.
    bool ShowsAPrize() {
        const auto seen = game->Run("see");
        for (const auto& label : seen["texts"])
            if (label.value("text", "").starts_with("Tap to")) return true;
        return false;
    }
    void TapThroughPrizes() {
        int quiet = 0;
        for (int step = 0; step < 120 && quiet < 8; ++step) {
            game->Wait(0.5);
            if (!ShowsAPrize()) {
                ++quiet;
                continue;
            }
            quiet = 0;
            game->Tap(Vector2(270, 850));
        }
        ASSERT_FALSE(ShowsAPrize()) << "the prizes never ended";
    }

    // The list of friends as the game's service keeps it for the player. Only the service writes it (the game is
    // refused), so it goes straight into the service's database, as a use of the player's code or a rebuilt database
    // would leave it.
    void SetFriends(const std::string& list, bool refresh = true) {
        const std::string player = Referrals().ProfileId();
        ASSERT_FALSE(player.empty());
        Storage::Open("", options.profile)->Write([&](Storage::Transaction& transaction) {
            transaction.Execute(
                "INSERT INTO pf_user_data (account, key, value) VALUES (?, 'ReferralCodes', ?) ON CONFLICT (account, "
                "key) DO UPDATE SET value = excluded.value",
                {player, list});
        });
        if (!refresh) return;
        Referrals().RefreshProfileData().Forget();
        game->Wait(2);
    }
};

TEST(ReferralCodes, ACodeDeciphersBackAndKeepsTheDigitsOfTheId) {
    const std::string key = "LURVANX";
    for (const std::string id : {"A1B2C3D4E5F60718", "ffee0011ABCDxyzQ", "0000000000000000"}) {
        const std::string code = ReferralSystem::Encipher(id.substr(2), key);
        EXPECT_EQ(code.size(), id.size() - 2);
        EXPECT_EQ(ReferralSystem::Decipher(code, key), id.substr(2));
        for (std::size_t i = 0; i < code.size(); ++i)
            if (std::isdigit(static_cast<unsigned char>(id[i + 2]))) EXPECT_EQ(code[i], id[i + 2]);
    }
    EXPECT_EQ(ReferralSystem::Encipher("", key), "");
    EXPECT_EQ(ReferralSystem::Encipher("AAA", "BCD"), "BCD");
    EXPECT_EQ(ReferralSystem::Encipher("a-a", "BC"), "b-c") << "a blank does not move the key";
}

TEST_F(ReferralTest, FriendsAreCountedOnceEachAndTheWaitingPrizesFollowTheClaims) {
    ASSERT_TRUE(Referrals().IsInitialized());
    int lastBadge = -1;
    const Subscription badge = Referrals().RewardsToClaimChanged().Subscribe([&](int waiting) { lastBadge = waiting; });

    SetFriends("FRIENDA,FRIENDB,FRIENDA,,");
    EXPECT_EQ(Referrals().NumberReferrals().Value(), 2) << "a repeat and empty pieces count no friend";
    EXPECT_EQ(Referrals().RewardsToClaim(), 2);

    const int gold = State()["gold"];
    EXPECT_TRUE(Referrals().TryClaimReferralGainedReward());
    EXPECT_EQ(lastBadge, 1) << "a claim alone moves the badge";
    EXPECT_TRUE(Referrals().TryClaimReferralGainedReward());
    EXPECT_FALSE(Referrals().TryClaimReferralGainedReward()) << "no more prizes than friends";
    EXPECT_EQ(lastBadge, 0);
    game->Wait(3);
    EXPECT_GT(State()["gold"], gold);
}

TEST_F(ReferralTest, ComingBackToTheGameCountsNewFriendsButNotMoreOftenThanTwiceAMinute) {
    SetFriends("FRIENDA", false);
    game->Run("away 40");
    game->Wait(2);
    EXPECT_EQ(Referrals().NumberReferrals().Value(), 1);
    SetFriends("FRIENDA,FRIENDB", false);
    game->Run("away 5");
    game->Wait(2);
    EXPECT_EQ(Referrals().NumberReferrals().Value(), 1) << "five seconds after the last count";
    game->Wait(30);
    game->Run("away 1");
    game->Wait(2);
    EXPECT_EQ(Referrals().NumberReferrals().Value(), 2);
}

TEST_F(ReferralTest, OnesOwnCodeIsRefusedWithItsReasonAndTheEntryStaysOpen) {
    EXPECT_EQ(Referrals().GetCodeReceiveState().Value(), ReferralSystem::CodeReceiveState::Active);
    Referrals().TryConsumeReferralCode(Referrals().OwnReferralCode()).Forget();
    game->Until(
        "the refusal",
        [&] { return static_cast<bool>(Systems::Get<CanvasUISystem>()->GetWindowInstance("GeneralInfoWindow")); }, 10);
    game->Wait(1);
    EXPECT_TRUE(Sight::ShowsText("That is your own code: share it with a friend!"));
    EXPECT_EQ(Referrals().GetCodeReceiveState().Value(), ReferralSystem::CodeReceiveState::Active);
    EXPECT_EQ(State()["gold"], 0);
    game->Key(KeyCode::Escape);
    game->Wait(0.5);
    ASSERT_FALSE(Systems::Get<CanvasUISystem>()->GetWindowInstance("GeneralInfoWindow"));

    // Once a friend's code is taken, no other goes to the service: this one would be refused again, out loud.
    Systems::Get<SaveSystem>()->SaveString(PrefsKeysEnum::CodeReceived, PrefsTypeEnum::Stats, "FRIENDCODE");
    const Task<> restarted = Referrals().ReferralSystem::Initialize();
    game->Until("the referral system", [&] { return restarted.IsCompleted(); }, 20);
    ASSERT_EQ(Referrals().GetCodeReceiveState().Value(), ReferralSystem::CodeReceiveState::Used);
    Referrals().TryConsumeReferralCode(Referrals().OwnReferralCode()).Forget();
    game->Wait(3);
    EXPECT_FALSE(Systems::Get<CanvasUISystem>()->GetWindowInstance("GeneralInfoWindow"));
}

// A friend's code that the service leaves unanswered is not dropped in silence, and sent again once the service is
// back, it goes as the same attempt: a new one would be refused as a second code if the service had taken the first.
TEST_F(ReferralTest, AnUnansweredCodeSaysTheServiceIsAwayAndGoesAgainAsTheSameAttempt) {
    const std::string friendId = "g_F1E2D3C4B5A69788";
    Storage::Open("", options.profile)->Write([&](Storage::Transaction& transaction) {
        transaction.Execute("INSERT INTO pf_accounts (id, created) VALUES (?, 0)", {friendId});
    });
    const std::string code = ReferralSystem::PlayerProfileToReferralCode(friendId);
    const auto notedAttempt = [&] {
        std::ifstream in(options.profile / "referral-code.json");
        return in ? nlohmann::json::parse(in).value("attempt", "") : "";
    };
    ServiceAddress& service = Engine::Get<ServiceAddress>();
    const std::string reachable = std::exchange(service.baseUrl, "https://127.0.0.1:1");
    Referrals().TryConsumeReferralCode(code).Forget();
    game->Until(
        "the notice", [] { return Sight::ShowsText("The service is not available. Please try again later."); }, 30);
    const std::string attempt = notedAttempt();
    ASSERT_FALSE(attempt.empty());
    game->Key(KeyCode::Escape);
    game->Wait(0.5);

    service.baseUrl = reachable;
    Referrals().TryConsumeReferralCode(code).Forget();
    game->Until(
        "the code", [&] { return Referrals().GetCodeReceiveState().Value() == ReferralSystem::CodeReceiveState::Used; },
        20);
    Storage::Open("", options.profile)->Write([&](Storage::Transaction& transaction) {
        EXPECT_TRUE(transaction.QueryValue("SELECT 1 FROM ref_attempts WHERE attempt = ?", {attempt}));
    });
    TapThroughPrizes();
    EXPECT_EQ(State()["gold"], 50);
}

// A code that went unanswered goes again by itself once the service is back; refused then, the player is told, with
// the code named, rather than left believing it is still on its way.
TEST_F(ReferralTest, AResentCodeThatIsRefusedSaysSo) {
    const std::string code = "ABCDEFGH2345JK";
    ServiceAddress& service = Engine::Get<ServiceAddress>();
    const std::string reachable = std::exchange(service.baseUrl, "https://127.0.0.1:1");
    Referrals().TryConsumeReferralCode(code).Forget();
    game->Until(
        "the notice", [] { return Sight::ShowsText("The service is not available. Please try again later."); }, 30);
    game->Key(KeyCode::Escape);
    game->Wait(0.5);

    service.baseUrl = reachable;
    const Task<> restarted = Referrals().ReferralSystem::Initialize();
    game->Until("the referral system", [&] { return restarted.IsCompleted(); }, 20);
    game->Until("the refusal", [&] { return Sight::ShowsText("No player has this code."); }, 20);
    EXPECT_TRUE(Sight::ShowsText(code));
    EXPECT_EQ(Referrals().GetCodeReceiveState().Value(), ReferralSystem::CodeReceiveState::Active);
}

// The time for a friend's code runs from the account's first login, not from the launch.
TEST_F(ReferralTest, TheTimeForAFriendsCodeRunsFromTheFirstLoginAcrossLaunches) {
    const DateTime firstDeadline = Referrals().GetClaimExpirationServerTime();
    LaunchToReady(24 * 3600);
    game->Wait(2);
    const Task<> started = Referrals().ReferralSystem::Initialize();
    game->Until("the referral system", [&] { return started.IsCompleted(); }, 20);
    game->Wait(2);
    const TimeSpan drift = Referrals().GetClaimExpirationServerTime() - firstDeadline;
    EXPECT_LT(std::abs(drift.TotalSeconds()), 60) << "a day later the deadline stands where it stood";
}

TEST_F(ReferralTest, TheWindowsTiersFollowTheClaimsAndTheLastWritesItsAmountAsTheOthersDo) {
    SetFriends("FRIENDA,FRIENDB,FRIENDC,FRIENDD,FRIENDE");
    for (int tier = 0; tier < 4; ++tier) ASSERT_TRUE(Referrals().TryClaimReferralGainedReward());
    TapThroughPrizes();
    Referrals().OpenReferralWindow();
    game->Run("until window LurvanReferralWindow");
    game->Wait(1);
    EXPECT_ANY_THROW(game->Locate("T4/Action/Unlocked/Claim")) << "claimed";
    nlohmann::json seen;
    const auto shows = [&seen](const std::string& text) {
        for (const auto& label : seen["texts"])
            if (label.value("text", "") == text) return true;
        return false;
    };
    // The code goes to the clipboard alone, or with the invitation around it, and a toast says which at once, in
    // place of the one before.
    game->Tap("Copy");
    EXPECT_EQ(Clipboard::Text(), Referrals().OwnReferralCode());
    game->Wait(0.5);
    seen = game->Run("see");
    EXPECT_TRUE(shows("Code copied")) << seen.dump();
    game->Tap("Share");
    EXPECT_THAT(Clipboard::Text(), testing::StartsWith("Invitation: "));
    EXPECT_THAT(Clipboard::Text(), testing::HasSubstr("\n"));
    EXPECT_THAT(Clipboard::Text(), testing::HasSubstr(Referrals().OwnReferralCode()));
    game->Wait(0.3);
    seen = game->Run("see");
    EXPECT_TRUE(shows("Invitation copied: paste it to a friend")) << seen.dump();
    EXPECT_FALSE(shows("Code copied")) << seen.dump();
    // The answer is about this window: the next one to come up ends it, and it does not come back over that one.
    game->Tap("Copy");
    game->Tap("EnterCode");
    game->Wait(0.3);
    EXPECT_FALSE(Sight::ShowsText("Code copied"));
    EXPECT_FALSE(Sight::ShowsText("Invitation copied: paste it to a friend"));
    game->Wait(3);
    EXPECT_FALSE(Sight::ShowsText("Code copied"));
    game->Run("key Escape");
    game->Wait(1);
    seen = game->Run("see");
    EXPECT_TRUE(shows("200")) << "the gold under its name, with no picture inside the text: " << seen.dump();
    EXPECT_FALSE(shows("<sprite name=\"gold\">200"));
    EXPECT_TRUE(shows("Friends who joined: 5")) << "the bar counts them too";

    game->Tap("T5/Action/Unlocked/Claim");
    EXPECT_EQ(Referrals().RewardsToClaim(), 0);
    TapThroughPrizes();
    Referrals().OpenReferralWindow();
    game->Run("until window LurvanReferralWindow");
    game->Wait(1);
    EXPECT_ANY_THROW(game->Locate("T5/Action/Unlocked/Claim"));
    // The claimed mark stands in the button's place.
    bool marked = false;
    const auto marks = game->Run("tree Claimed");
    for (const auto& mark : marks["objects"])
        if (mark.value("path", "").ends_with("T5/Action/Claimed")) marked = !mark.contains("active");
    EXPECT_TRUE(marked);
}

// Invitations that cannot start say why, where that is not work on the service's side.
// News up as the player copies the code is not lost to the answer: the answer comes at once, and the news after it.
TEST_F(ReferralTest, NewsUpAsTheCodeIsCopiedComesBackAfterTheAnswer) {
    Referrals().OpenReferralWindow();
    game->Run("until window LurvanReferralWindow");
    game->Wait(1);
    const std::string news = Localize::Text("save_failed");
    OpenToastCommand(news).Execute();
    game->Wait(0.5);
    ASSERT_TRUE(Sight::ShowsText(news));
    game->Tap("Copy");
    game->Wait(0.3);
    EXPECT_TRUE(Sight::ShowsText("Code copied"));
    EXPECT_FALSE(Sight::ShowsText(news));
    int seen = 0;
    for (int step = 0; step < 60 && !seen; ++step) {
        game->Wait(0.1);
        seen += Sight::ShowsText(news);
    }
    EXPECT_TRUE(seen) << "the news within 6 s of the answer";
}

class ShutInvitationsTest : public LaunchFixture {
protected:
    std::string InviteNotice() {
        LaunchToReady();
        game->Run("cheat CloseAllDialogs false");
        game->Wait(1);
        game->Run("tap Invite");
        game->Wait(1);
        for (const std::string text :
             {"Internet connection unavailable.", "Sign in to game services to invite friends.",
              "We're doing a little work backstage. Please try again in a few minutes."})
            if (Sight::ShowsText(text)) return text;
        return "";
    }
};

TEST_F(ShutInvitationsTest, WithoutAServiceTheConnectionIsWhatIsMissing) {
    options.service = {"--offline"};
    EXPECT_EQ(InviteNotice(), "Internet connection unavailable.");
}

// The player signed out of the game services, whom invitations wait for: the notice signs them in where they stand,
// with a player of their own, and the invitations open.
TEST_F(ShutInvitationsTest, SignedOutTheNoticeOffersTheSignInAndTheInvitationsOpenAfterIt) {
    options.signedIn = false;
    EXPECT_EQ(InviteNotice(), "Sign in to game services to invite friends.");
    const std::filesystem::path file = options.profile / GameServicesPlatform::SettingsFile;
    EXPECT_FALSE(std::filesystem::exists(file));
    game->Run("tap Sign in");
    game->Run("until window LurvanReferralWindow");
    EXPECT_TRUE(Systems::Get<PlayFabLoginSystem>()->IsLinked());
    const nlohmann::json written = nlohmann::json::parse(std::ifstream(file));
    EXPECT_TRUE(GameServicesPlatform::IsValidPlayerId(written.value("playerId", ""))) << written.dump();
    EXPECT_FALSE(written.value("secret", "").empty());
}

// A phone is signed in to its platform's account: a fresh profile signs in by itself with a player of its own, whose
// file a copy takes to another profile as a named one is, and Invite opens at once.
TEST_F(ShutInvitationsTest, AFreshProfileSignsInByItselfWithAPlayerOfItsOwn) {
    EXPECT_EQ(InviteNotice(), "");
    EXPECT_THAT(State()["windows"], testing::Contains("LurvanReferralWindow"));
    EXPECT_TRUE(Systems::Get<PlayFabLoginSystem>()->IsLinked());
    const std::filesystem::path file = options.profile / GameServicesPlatform::SettingsFile;
    const nlohmann::json written = nlohmann::json::parse(std::ifstream(file));
    const std::string id = written.value("playerId", "");
    EXPECT_TRUE(GameServicesPlatform::IsValidPlayerId(id)) << written.dump();
    EXPECT_FALSE(written.value("secret", "").empty());
    EXPECT_EQ(Engine::Get<GameServicesPlatform>().UserId(), id);

    // The next launch is the same player, and no other is made.
    game->Quit();
    LaunchToReady();
    EXPECT_EQ(Engine::Get<GameServicesPlatform>().UserId(), id);
    EXPECT_EQ(nlohmann::json::parse(std::ifstream(file)), written);
}

}  // namespace
