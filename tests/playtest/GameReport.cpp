#include "playtest/GameReport.h"

#include <nlohmann/json.hpp>

#include "engine/core/Time.h"
#include "engine/scene/Scene.h"

bool GameReport::IsReady() { return !Scene::CurrentName().empty(); }

std::vector<std::string> GameReport::OpenWindows() { return {}; }

bool GameReport::IsWindowOpen(std::string_view name) { return std::ranges::count(OpenWindows(), name) > 0; }

Playtest::Answer GameReport::State() {
    Playtest::Answer state;
    state["windows"] = OpenWindows();
    state["seconds"] = std::round(Time::RealTime() * 1000) / 1000;
    state["errors"] = EngineLog::ErrorCount();
    return state;
}
