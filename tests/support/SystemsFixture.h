#pragma once

#include "engine/core/reflection/Type.h"
#include "framework/events/EventsManager.h"
#include "framework/settings/GameSettings.h"
#include "framework/systems/Systems.h"
#include "support/EngineFixture.h"

// An engine for tests of systems, settings and saves. No scene is loaded: systems are created as they are asked for.
class SystemsFixture : public EngineFixture {
protected:
    // `registerTypes` runs for each launch; tests of the game's folders pass Game::RegisterTypes.
    explicit SystemsFixture(std::function<void()> registerTypes = {}) : _registerTypes(std::move(registerTypes)) {
        options.dataFolder = Scratch() / "data";
        std::filesystem::create_directories(options.dataFolder);
        Relaunch();
    }

    // Ends the game and starts it again with what it had saved.
    void Relaunch() {
        Restart();
        if (_registerTypes) _registerTypes();
    }

    // Stands in for the shipped file. Call it before the setting is first asked for.
    template <class T>
    void WriteSetting(std::string_view json = "{}") {
        WriteContent("settings/" + T::StaticType().Name() + ".json", json);
    }

private:
    std::function<void()> _registerTypes;
};

// The events of T that were sent while it existed.
template <class T>
class EventLog : public std::vector<T> {
public:
    EventLog() = default;
    EventLog(const EventLog&) = delete;

private:
    Subscription _listener = EventsManager::AddListener<T>([this](const T& event) { this->push_back(event); });
};
