/*
 * Checks that memory reports are summed per name for as long as their subscriptions live, and that
 * the byte count of a string agrees with the allocator.
 */
#include <sanitizer/allocator_interface.h>

#include <string>
#include <vector>

#include "engine/core/HeldMemory.h"
#include "support/EngineFixture.h"

namespace {

using HeldMemoryTest = EngineFixture;

TEST_F(HeldMemoryTest, HoldersOfOneNameAddUpAndLeaveWithTheirSubscription) {
    std::size_t lines = 100;
    Subscription first = HeldMemory::Report("log", [&] { return lines; });
    Subscription second = HeldMemory::Report("log", [] { return std::size_t{20}; });
    Subscription events = HeldMemory::Report("events", [] { return std::size_t{3}; });
    // Reporters are asked when Holdings() is called, so the sum is 150 + 20 and not 100 + 20.
    lines = 150;
    EXPECT_EQ(HeldMemory::Holdings(), (std::map<std::string, std::size_t>{{"events", 3}, {"log", 170}}));

    second.Dispose();
    events.Dispose();
    // A name without holders disappears instead of staying at zero.
    EXPECT_EQ(HeldMemory::Holdings(), (std::map<std::string, std::size_t>{{"log", 150}}));
}

#if __has_feature(address_sanitizer)
// What a holder reports is set against the heap, so it must be the heap's own count to the byte.
TEST_F(HeldMemoryTest, AStringsHeapBytesAreWhatTheHeapGaveIt) {
    std::vector<std::string> texts;
    // Room for all eight strings is taken before measuring, or the vector's own growth would be
    // counted with them.
    texts.reserve(8);
    const std::size_t before = __sanitizer_get_current_allocated_bytes();
    texts.emplace_back("short");
    texts.emplace_back();
    texts.emplace_back(15, 'a');
    texts.emplace_back(16, 'b');
    texts.emplace_back(300, 'c');
    texts.emplace_back(std::string(40, 'd') + std::string(90, 'e'));
    // Here and in the next line capacity and size differ, and the heap holds the capacity.
    texts.emplace_back("grown").reserve(1000);
    texts.emplace_back(500, 'f').resize(10);
    std::size_t reported = 0;
    for (const std::string& text : texts) reported += HeldMemory::HeapBytes(text);
    EXPECT_EQ(reported, __sanitizer_get_current_allocated_bytes() - before);
    EXPECT_EQ(HeldMemory::HeapBytes(texts[0]), 0U);
}
#endif

}  // namespace
