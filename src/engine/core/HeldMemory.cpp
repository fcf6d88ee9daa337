/*
 * Keeps the counting callbacks in a table in an engine slot and runs them only when asked. Report
 * adds one under a fresh id, the subscription it returns erases that id, and Holdings calls those
 * still there.
 */
#include "engine/core/HeldMemory.h"

#include <ranges>

#include "engine/core/Engine.h"

namespace {

struct Holders {
    std::map<int, std::pair<std::string, std::function<std::size_t()>>> counts;
    int next = 0;
};

}  // namespace

namespace HeldMemory {

Subscription Report(std::string holder, std::function<std::size_t()> count) {
    Holders& holders = Engine::Get<Holders>();
    const int id = holders.next++;
    holders.counts.emplace(id, std::pair(std::move(holder), std::move(count)));
    return Subscription([id] {
        // Find rather than Get: a subscription that ends after the slot is destroyed finds null
        // here and does not make a new table.
        if (Holders* left = Engine::Find<Holders>()) left->counts.erase(id);
    });
}

std::map<std::string, std::size_t> Holdings() {
    std::map<std::string, std::size_t> holdings;
    if (const Holders* holders = Engine::Find<Holders>())
        for (const auto& [holder, count] : holders->counts | std::views::values) holdings[holder] += count();
    return holdings;
}

std::size_t HeapBytes(const std::string& text) {
    const auto* inside = reinterpret_cast<const char*>(&text);
    if (text.data() >= inside && text.data() < inside + sizeof text) return 0;
    // The room for the characters and the terminating zero, as the string asked for it.
    return text.capacity() + 1;
}

}  // namespace HeldMemory
