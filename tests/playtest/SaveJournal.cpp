/*
 * Prints one line to standard error when the store is opened, when a write begins and when it
 * ends. A digest of the sorted entries identifies the contents, and the game's state at the last
 * capture goes with it. Captures come through the game's event and writes through the store's, so
 * a write reports the latest capture before it.
 */
#include "playtest/SaveJournal.h"

#include <nlohmann/json.hpp>

#include "engine/storage/KeyValueStore.h"
#include "flow/saving/GameStateSaver.h"
#include "framework/events/EventsManager.h"
#include "playtest/GameReport.h"

namespace {

// The store's entries as the digest reads them, in the order of their keys.
using Lines = std::map<std::string, std::string>;

std::string Line(const std::string& key, const KeyValueStore::Value& value) {
    return std::visit([&](const auto& held) { return fmt::format("{}={}\n", key, held); }, value);
}

// The map sorts by key, so equal contents give the same digest in whatever order the store lists
// them.
Lines LinesOf(const KeyValueStore& store) {
    Lines lines;
    for (const std::string& key : store.Keys()) lines.emplace(key, Line(key, *store.Find(key)));
    return lines;
}

std::size_t Digest(const Lines& lines) {
    std::string all;
    for (const auto& [key, line] : lines) all += line;
    return std::hash<std::string>()(all);
}

std::size_t Digest(const KeyValueStore& store) { return Digest(LinesOf(store)); }

// Each state is JSON text already, so "a" and "b" become "a, b", ready to stand inside an array.
std::string Joined(const std::map<std::string, std::string>& clubs) {
    std::string all;
    for (const auto& [name, state] : clubs) all += (all.empty() ? "" : ", ") + state;
    return all;
}

// The line goes out in a single call, which locks the stream, so lines told from the worker and
// from another thread do not mix.
void Tell(const std::string& members) { std::fputs(("journal: {" + members + "}\n").c_str(), stderr); }

}  // namespace

SaveJournal::SaveJournal() {
    KeyValueStore& store = Engine::Get<KeyValueStore>();
    Tell(fmt::format(R"("opened": {})", Digest(store)));
    _subscriptions += EventsManager::AddListener<GameStateCapturedGameEvent>([this] {
        const auto state = GameReport::State();
        _captured = state.dump();
        // Keyed by company, so a later capture replaces the earlier one: captures of A, B and A
        // again leave two entries.
        _clubs[state["company"].get<std::string>()] = _captured;
    });
    _subscriptions += store.Writing.Subscribe([this, &store] {
        // Built now and copied into the callback, as a later capture may change both members
        // before the worker runs it.
        std::string state = fmt::format(R"("state": {}, "clubs": [{}])", _captured, Joined(_clubs));
        // What the write makes on its way is known only on its worker, before it reaches the disk: it is told there.
        const bool making = store.WhenMade([lines = LinesOf(store), state](const KeyValueStore::Values& made) mutable {
            // Values made during the write replace the copied lines of the same key, so the digest
            // covers what is about to be written.
            for (const auto& [key, value] : made) lines.insert_or_assign(key, Line(key, value));
            Tell(fmt::format(R"("writing": {}, {})", Digest(lines), state));
        });
        // With nothing to be made the callback is not relied on, and the store as it stands is
        // told at once.
        if (!making) Tell(fmt::format(R"("writing": {}, {})", Digest(store), state));
    });
    _subscriptions += store.Written.Subscribe([](bool succeeded) { Tell(fmt::format(R"("written": {})", succeeded)); });
}
