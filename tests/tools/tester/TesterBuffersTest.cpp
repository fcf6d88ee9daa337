/*
 * Checks the containers behind the tester console: a ring of fixed size that overwrites its oldest
 * value, and a list that grows past its capacity and then drops a block at once. The message tests
 * cover how a message is put together and numbered. Where the address sanitizer is on, the list's
 * own account of its memory is compared with the allocator's.
 */
#include <gmock/gmock.h>
#include <sanitizer/allocator_interface.h>

#include "tools/tester/output/Buffer.h"
#include "tools/tester/output/ConsoleMessage.h"

using namespace Helvanta::TesterGUI;
using Output::Buffer;
using Output::LimitedList;

namespace {

std::vector<int> Enumerated(const Buffer<int>& ring) { return {ring.begin(), ring.end()}; }

TEST(TesterBuffersTest, TheRingKeepsTheNewestOldestFirst) {
    Buffer<int> ring(4);
    for (int value : {1, 2, 3}) ring.Add(value);
    EXPECT_EQ(ring.Count(), 3);
    EXPECT_THAT(Enumerated(ring), testing::ElementsAre(1, 2, 3));

    // Six values have now gone through four places, so 1 and 2 are overwritten.
    for (int value : {4, 5, 6}) ring.Add(value);
    EXPECT_EQ(ring.Count(), 4);
    EXPECT_THAT(Enumerated(ring), testing::ElementsAre(3, 4, 5, 6));
    // Indexes wrap round in both directions: -1 is the newest value, and 4 comes back to place 0,
    // the oldest.
    EXPECT_EQ(ring[-1], 6);
    EXPECT_EQ(ring[4], 3);

    ring.Clear();
    // Clearing resets the count but not the memory of the last value added.
    EXPECT_EQ(ring.LastAddedValue(), 6);
    ring.Add(7);
    EXPECT_EQ(ring.Count(), 1);
    EXPECT_EQ(ring[0], 7);
}

// A ring with no room would divide by zero at its first addition; one of negative size would ask for all memory.
TEST(TesterBuffersTest, ARingWithoutRoomIsRefusedBeforeItTakesAny) {
    for (const int size : {0, -1}) EXPECT_THROW(Buffer<int>{size}, std::invalid_argument) << size;
    Buffer<int> one(1);
    one.Add(8);
    one.Add(9);
    EXPECT_THAT(Enumerated(one), testing::ElementsAre(9));
}

TEST(TesterBuffersTest, TheListDropsItsOldestInBlocks) {
    struct Case {
        int capacity, overlap, additions;
        int count, oldest;
    };
    // A block of overlap items goes once the count exceeds capacity plus overlap. With 5 and 2,
    // seven items stay, and the eighth drops two, leaving 6 with 3 as the oldest. A zero for
    // either value means nothing is dropped.
    for (const Case& c : {Case{5, 2, 7, 7, 1}, Case{5, 2, 8, 6, 3}, Case{0, 2, 50, 50, 1}, Case{5, 0, 9, 9, 1},
                          Case{3000, 100, 3101, 3001, 101}, Case{3000, 100, 3200, 3100, 101}}) {
        LimitedList<int> list(c.capacity, c.overlap);
        for (int i = 1; i <= c.additions; ++i) list.Add(i);
        EXPECT_EQ(list.Count(), c.count) << c.capacity << "/" << c.overlap << " after " << c.additions;
        EXPECT_EQ(list.list.front(), c.oldest) << c.capacity << "/" << c.overlap << " after " << c.additions;
    }
}

TEST(TesterBuffersTest, AnExceptionCarriesItsStackAndFileLinesAreNumbered) {
    EXPECT_EQ(ConsoleMessage("boom", "at Main()", ConsoleMessageType::Exception).message, "boom\nat Main()");
    EXPECT_EQ(ConsoleMessage("boom", "", ConsoleMessageType::Exception).message, "boom");
    EXPECT_EQ(ConsoleMessage("careful", "at Main()", ConsoleMessageType::Warning).message, "careful");

    const MessageList lines(std::vector<std::string>{"first", "second"});
    ASSERT_EQ(lines.Count(), 2);
    EXPECT_EQ(lines.list[1].sequenceNumber, 2);
    EXPECT_EQ(lines.list[1].type, ConsoleMessageType::Log);
}

#if __has_feature(address_sanitizer)
// The heap's own count, short lines kept inside their strings and long ones outside, while the list drops blocks.
TEST(TesterBuffersTest, AListTellsToTheByteWhatItHoldsOnTheHeap) {
    const std::size_t before = __sanitizer_get_current_allocated_bytes();
    {
        MessageList messages(50, 10);
        // The lengths run from 0 to 89, and every fifth message is an exception, whose text also
        // takes in the stack.
        for (int i = 0; i < 137; ++i)
            messages.Add(ConsoleMessage(std::string(static_cast<std::size_t>(i * 7 % 90), 'x'), "at Main()",
                                        i % 5 ? ConsoleMessageType::Log : ConsoleMessageType::Exception));
        // The 61st message cuts the list to 51, and so does each tenth after it up to the 131st;
        // six more make 57.
        ASSERT_EQ(messages.Count(), 57);
        EXPECT_EQ(messages.HeapBytes(), __sanitizer_get_current_allocated_bytes() - before);
    }
    // The list went out of scope with the block above, so all it held must be returned.
    EXPECT_EQ(__sanitizer_get_current_allocated_bytes(), before);
}
#endif

}  // namespace
