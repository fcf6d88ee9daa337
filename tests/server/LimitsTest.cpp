#include <gtest/gtest.h>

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

}  // namespace
