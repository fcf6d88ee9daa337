#include "playtest/GameReport.h"

#include <nlohmann/json.hpp>

#include "engine/core/Time.h"
#include "engine/scene/Scene.h"
#include "framework/systems/Systems.h"
#include "ui/window/CanvasUISystem.h"

bool GameReport::IsReady() { return !Scene::CurrentName().empty(); }

std::vector<std::string> GameReport::OpenWindows() {
    std::vector<std::string> names;
    if (const Ref<CanvasUISystem> windows = Systems::Find<CanvasUISystem>()) {
        for (const Ref<UIWindow>& window : windows->GetAllWindows()) names.push_back(window->TypeName());
    }
    return names;
}

bool GameReport::IsWindowOpen(std::string_view name) {
    // A themed window also answers to the class that it derives from.
    const auto isOrDerives = [&](const auto& self, const ClassType& type) -> bool {
        return type.Name() == name ||
               std::ranges::any_of(type.bases, [&](const ClassType* base) { return self(self, *base); });
    };
    const Ref<CanvasUISystem> windows = Systems::Find<CanvasUISystem>();
    return windows && std::ranges::any_of(windows->GetAllWindows(), [&](const Ref<UIWindow>& window) {
               return isOrDerives(isOrDerives, window->GetType());
           });
}

Playtest::Answer GameReport::State() {
    Playtest::Answer state;
    state["windows"] = OpenWindows();
    state["seconds"] = std::round(Time::RealTime() * 1000) / 1000;
    state["errors"] = EngineLog::ErrorCount();
    return state;
}
