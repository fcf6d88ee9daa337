#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <vector>

#include "server/limits/Limits.h"

namespace {

// What an address is bounded as: an IPv4 address alone, an IPv6 address with every other of its /64, which one host
// may take at will, and no address as nothing bounded.
TEST(LimitsTest, AnAddressIsBoundedAloneAndAnIpv6OneWithItsNetwork) {
    const struct {
        const char* address;
        const char* key;
    } cases[] = {
        {"203.0.113.9", "address 203.0.113.9"},
        {"2001:db8:1:2::9", "address 2001:db8:1:2::/64"},
        {"2001:db8:1:2:aaaa:bbbb:cccc:dddd", "address 2001:db8:1:2::/64"},
        {"2001:db8:1:3::9", "address 2001:db8:1:3::/64"},
        {"", ""},
    };
    for (const auto& [address, key] : cases) EXPECT_EQ(Limits::ByAddress(address), key) << address;
}

// Large answers are paced by the address they go to and by the player they are for: the last of a burst may go past
// what is left, so that no answer is ever too big to go out, and after it both are refused until the debt is paid off,
// at the rate the settings give. Small answers are never counted nor refused.
TEST(LimitsTest, LargeAnswersArePacedByAddressAndByAccount) {
    Limits::ServiceLimits limits(nlohmann::json::parse(R"({
        "addressAnswerBytes": {"perHour": 3600000, "burst": 2000000},
        "accountAnswerBytes": {"perHour": 3600000, "burst": 1000000}})"));
    constexpr std::size_t Large = 800'000;
    for (int i = 0; i < 100; ++i)
        ASSERT_FALSE(limits.TakeAnswer("10.0.0.1", "anna", Limits::ServiceLimits::FreeAnswerBytes));
    EXPECT_FALSE(limits.TakeAnswer("10.0.0.1", "anna", Large));
    EXPECT_FALSE(limits.TakeAnswer("10.0.0.1", "anna", Large)) << "the last answer of a burst goes past what is left";
    const auto wait = limits.TakeAnswer("10.0.0.1", "anna", Large);
    ASSERT_TRUE(wait);
    EXPECT_GE(wait->seconds, 600) << "600,000 bytes owed at 1,000 a second";
    EXPECT_LE(wait->seconds, 601);
    EXPECT_TRUE(limits.AnswersOwed("10.0.0.2", "anna")) << "the player is paced from any address";
    EXPECT_FALSE(limits.TakeAnswer("10.0.0.1", "anna", 1000)) << "a small answer is never refused";

    EXPECT_FALSE(limits.TakeAnswer("10.0.0.1", "ben", Large)) << "the address had 400,000 left";
    EXPECT_TRUE(limits.TakeAnswer("10.0.0.1", "ben", Large)) << "the address is paced for any player";
    EXPECT_FALSE(limits.TakeAnswer("10.0.0.3", "ben", Large)) << "ben had 200,000 left";
    EXPECT_FALSE(limits.AnswersOwed("10.0.0.4", "carl")) << "who has had nothing owes nothing";
}

// Tries made at once count from their start: once the ones under way would use the last free try, the next waits,
// so that a crowd of guesses at once gets as far as the same guesses one after another and no further.
TEST(LimitsTest, TriesAtOnceAreHeldOffAsTriesOneAfterAnotherAre) {
    const Limits::FailedTries::Policy policy{.free = 3, .firstDelaySeconds = 60};
    Limits::FailedTries tries("Guesses", policy);
    const std::string key = "address 203.0.113.9";
    std::vector<std::unique_ptr<Limits::Try>> underWay;
    for (int i = 0; i < 3; ++i) {
        underWay.push_back(std::make_unique<Limits::Try>(tries, std::initializer_list<std::string>{key}));
        EXPECT_FALSE(underWay.back()->HeldOff()) << i;
    }
    EXPECT_TRUE(Limits::Try(tries, {key}).HeldOff());
    for (const auto& attempt : underWay) attempt->Failed();
    underWay.clear();

    // The last free one goes ahead alone, and once it fails the key is held off.
    Limits::Try last(tries, {key});
    EXPECT_FALSE(last.HeldOff());
    EXPECT_TRUE(Limits::Try(tries, {key}).HeldOff());
    last.Failed();
    const Limits::Try after(tries, {key});
    ASSERT_TRUE(after.HeldOff());
    EXPECT_GE(after.HeldOff()->seconds, 59);

    // A try that ends neither way (its call failed otherwise) costs nothing; a success clears its own key alone.
    const std::string player = "player p", address = "address 198.51.100.7";
    for (int i = 0; i < 3; ++i) {
        const Limits::Try unfinished(tries, {player, address});
        EXPECT_FALSE(unfinished.HeldOff());
    }
    for (int i = 0; i < 3; ++i) Limits::Try(tries, {player, address}).Failed();
    Limits::Try(tries, {player, address}).Succeeded(player);
    EXPECT_FALSE(Limits::Try(tries, {player}).HeldOff());
    Limits::Try(tries, {address}).Failed();
    EXPECT_TRUE(Limits::Try(tries, {address}).HeldOff());
}

}  // namespace
