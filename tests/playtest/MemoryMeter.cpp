/*
 * Reports the live heap, the memory that holders declare as theirs, and counts of scene and pooled
 * objects. Under the address sanitizer the heap figure comes from the sanitizer's own allocator,
 * otherwise from glibc's.
 */
#include "playtest/MemoryMeter.h"

#include <malloc.h>
#include <sanitizer/allocator_interface.h>
#include <sanitizer/common_interface_defs.h>

#include <nlohmann/json.hpp>

#include "engine/core/HeldMemory.h"
#include "engine/scene/Scene.h"
#include "framework/pools/PoolSystem.h"
#include "framework/systems/Systems.h"

namespace {

std::size_t HeapBytesInUse() {
#if __has_feature(address_sanitizer)
    return __sanitizer_get_current_allocated_bytes();
#else
    // glibc counts blocks that it maps on their own apart from the arenas, so large allocations
    // would be missed without the second term.
    const auto heap = mallinfo2();
    return heap.uordblks + heap.hblkhd;
#endif
}

}  // namespace

Playtest::Answer MeasureMemory() {
    const Ref<PoolSystem> pools = Systems::Find<PoolSystem>();
    Playtest::Answer held = Playtest::Answer::object();
    std::size_t heldBytes = 0;
    // Bytes are summed before the division: two holders of 1536 bytes show as 1 each, but add up
    // to 3 in `held_kb`.
    for (const auto& [holder, bytes] : HeldMemory::Holdings()) {
        held[holder] = bytes / 1024;
        heldBytes += bytes;
    }
    return {{"objects", Scene::ObjectCount()},
            {"pooled", pools ? pools->IdleObjectCount() : 0},
            {"heap_kb", HeapBytesInUse() / 1024},
            {"held_kb", heldBytes / 1024},
            {"held_by", held}};
}

void PrintHeapSites() {
#if __has_feature(address_sanitizer)
    __sanitizer_print_memory_profile(95, 60);
#endif
}
