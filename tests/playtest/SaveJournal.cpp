#include "playtest/SaveJournal.h"

#include <nlohmann/json.hpp>

#include "engine/storage/KeyValueStore.h"
#include "flow/saving/GameStateSaver.h"
#include "framework/events/EventsManager.h"
#include "playtest/GameReport.h"

namespace {

std::size_t Digest(const KeyValueStore& store) {
    std::string all;
    for (const std::string& key : store.Keys())
        std::visit([&](const auto& value) { all += fmt::format("{}={}\n", key, value); }, *store.Find(key));
    return std::hash<std::string>()(all);
}

std::string Joined(const std::map<std::string, std::string>& clubs) {
    std::string all;
    for (const auto& [name, state] : clubs) all += (all.empty() ? "" : ", ") + state;
    return all;
}

void Tell(const std::string& members) { std::fputs(("journal: {" + members + "}\n").c_str(), stderr); }

}  // namespace

SaveJournal::SaveJournal() {
    KeyValueStore& store = Engine::Get<KeyValueStore>();
    Tell(fmt::format(R"("opened": {})", Digest(store)));
    _subscriptions += EventsManager::AddListener<GameStateCapturedGameEvent>([this] {
        const auto state = GameReport::State();
        _captured = state.dump();
        _clubs[state["company"].get<std::string>()] = _captured;
    });
    _subscriptions += store.Writing.Subscribe([this, &store] {
        Tell(fmt::format(R"("writing": {}, "state": {}, "clubs": [{}])", Digest(store), _captured, Joined(_clubs)));
    });
    _subscriptions += store.Written.Subscribe([](bool succeeded) { Tell(fmt::format(R"("written": {})", succeeded)); });
}
