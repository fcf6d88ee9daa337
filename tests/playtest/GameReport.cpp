#include "playtest/GameReport.h"

#include <nlohmann/json.hpp>

#include "ads/VideoAdFactory.h"
#include "backend/game/DataPointSystem.h"
#include "economy/boosters/Booster.h"
#include "economy/company/AssemblyCompany.h"
#include "economy/inventory/PlayerInventory.h"
#include "economy/line/AssemblyLine.h"
#include "economy/site/AssemblySite.h"
#include "economy/systems/AssemblySiteSystem.h"
#include "engine/core/Time.h"
#include "engine/scene/Scene.h"
#include "flow/GameFlowSystem.h"
#include "framework/settings/GameSettings.h"
#include "framework/systems/Systems.h"
#include "rewards/airdrop/AirdropSystem.h"
#include "save/SaveSystem.h"
#include "sdk/core/Core.h"
#include "sdk/data/DataService.h"
#include "sdk/datapoints/AliasingService.h"
#include "sdk/datapoints/CachedDataPointDataProvider.h"
#include "sdk/datapoints/DataPointService.h"
#include "sdk/ui/IUIService.h"
#include "tutorial/TutorialEvents.h"
#include "ui/window/CanvasUISystem.h"

namespace {

constexpr const char* Cloud = "PlayFabDataPoint";

// The figures behind what the club earns a second: `per_second` is the club's own figure, the sum over its open
// floors of the least of what the stages make, the bar carries and the vault takes; `earned` is what the HUD shows
// of the floor in view. Each floor also says how many of its stages have a manager and what those make.
void AddIncome(const AssemblyCompany& company, Playtest::Answer& state) {
    const Booster& booster = company.GetBooster();
    Playtest::Answer income = {{"per_second", company.GetIncomePerSecond().mainValue},
                               {"boost", booster.EffectiveMultiplier()},
                               {"boost_seconds", booster.RemainingSeconds.Value()},
                               {"sites", Playtest::Answer::array()}};
    for (const auto& site : company.AssemblySites()) {
        if (!site->Unlocked()) continue;
        int managed = 0;
        for (const AssemblyLine* line : site->SortedAssemblyLines()) managed += line->IsAutomated() ? 1 : 0;
        income["sites"].push_back({{"per_second", site->GetIncomePerSecond().mainValue},
                                   {"earned", site->GetEarnedPerSecond().mainValue},
                                   {"stages", site->GetTotalLinesIncomePerSecond().mainValue},
                                   {"bar", site->GetAllTrainsOutputPerSecond().mainValue},
                                   {"vault", site->GetCraneOutputPerSecond().mainValue},
                                   {"managed_stages", managed}});
    }
    if (const Ref<AirdropSystem> drones = Systems::Find<AirdropSystem>(); drones && drones->NextDropType()) {
        const AirdropSettings::DropSettings& drop = *drones->NextDropType();
        state["drone"] = {{"flying", drones->IsFlying()},
                          {"kind", Enum::Name(drop.dropType)},
                          {"value", drop.dropValuesPerRank.empty() ? 0 : drop.GetDropValue(company.PrestigeLevel())}};
    }
    state["income"] = std::move(income);
}

void AddCompany(const AssemblyCompany& company, Playtest::Answer& state) {
    state["company"] = company.Name();
    state["rank"] = company.PrestigeLevel();
    state["cash"] = company.SoftCurrency.Value().mainValue;
    state["gold"] = GameSettings::GetSetting<PlayerInventory>()->HardCurrency.Value();
    state["research"] = company.ResearchPoints.Value();
    state["trophies"] = company.Trophies.Value();
    for (const auto& site : company.AssemblySites()) {
        auto& levels = state["levels"].emplace_back(Playtest::Answer::array());
        for (const AssemblyLine* line : site->SortedAssemblyLines()) levels.push_back(line->Level().Value());
    }
    AddIncome(company, state);
}

// Where the player's cloud save stands in this launch: "online" once its container has reached the service, "offline"
// while the game plays on the device's copy, "asking" while the copy and the cloud's save differ and the player is
// asked which to keep, "none" before the container is up; "linked" once the game-services
// identity leads to it, so that an online launch has read the document that the player's other devices write.
void AddCloud(Playtest::Answer& state) {
    state["cloud"] = "none";
    state["linked"] = false;
    if (!Core::IsInitialized() || Core::IsDeinitializing()) return;
    const auto data = Core::GetService<Helvanta::Data::DataService>();
    const auto service = Core::GetService<Helvanta::DataPoints::DataPointService>();
    if (!data || !service) return;
    const auto provider =
        std::dynamic_pointer_cast<Helvanta::DataPoints::CachedDataPointDataProvider>(data->GetDataProvider(Cloud));
    if (!provider || !provider->IsInitialized()) return;
    state["cloud"] = provider->IsResolvingCacheConflict() ? "asking" : provider->IsOffline() ? "offline" : "online";
    // Asked only of a signed-in player: for anyone else the question warns in the log, once for every state.
    const Helvanta::DataPoints::Aliasing::AliasingService* games =
        service->Aliasing().TryGetAliasingService("GameCenter");
    state["linked"] = games && games->IsLoggedIn() && service->Aliasing().HasDataPointAlias(*provider, "GameCenter");
}

}  // namespace

bool GameReport::IsReady() {
    // A scene that was chosen with --scene has no flow to wait for.
    const std::string& scene = Scene::CurrentName();
    if (scene != "Loading" && scene != "MainScene") return !scene.empty();
    const Ref<GameFlowSystem> flow = Systems::Find<GameFlowSystem>();
    if (!flow || flow->CurrentGameState() != GameStateEnum::READY) return false;
    // A game that took the cloud's side is still the old one until the restart onto the cloud's data.
    const Ref<DataPointSystem> cloud = Systems::Find<DataPointSystem>();
    return !cloud || !cloud->IsRestartingForCloudData();
}

std::vector<std::string> GameReport::OpenWindows() {
    std::vector<std::string> names;
    if (const Ref<CanvasUISystem> windows = Systems::Find<CanvasUISystem>()) {
        for (const Ref<UIWindow>& window : windows->GetAllWindows()) names.push_back(window->TypeName());
    }
    return names;
}

std::vector<std::string> GameReport::OpenSdkWindows() {
    std::vector<std::string> keys;
    const Ref<Helvanta::UI::IUIService> ui = Core::GetService<Helvanta::UI::IUIService>();
    if (!ui) return keys;
    for (Helvanta::UI::IWindow* window : ui->GetWindows()) {
        const auto* shown = dynamic_cast<const Helvanta::UI::Window*>(window);
        if (shown && (shown->IsVisible() || shown->IsShowing())) keys.push_back(window->Key());
    }
    return keys;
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

namespace {

// The lessons that have been had to their end, by their scenario.
Playtest::Answer FinishedLessons() {
    using enum TutorialScenarioEnum;
    using enum PrefsKeysEnum;
    Playtest::Answer lessons = Playtest::Answer::array();
    const Ref<SaveSystem> save = Systems::Find<SaveSystem>();
    if (!save) return lessons;
    for (const auto& [scenario, key] : {std::pair{FirstPrestige, TutorialFirstPrestige},
                                        {SecondPrestige, TutorialSecondPrestige},
                                        {ThirdPrestige, TutorialThirdPrestige},
                                        {FourthPrestige, TutorialFourthPrestige},
                                        {FifthPrestige, TutorialFifthPrestige},
                                        {EventFirstPrestige, TutorialFirstEventPrestige}})
        if (save->GetInt(key) == 1) lessons.push_back(Enum::Name(scenario));
    return lessons;
}

}  // namespace

Playtest::Answer GameReport::State() {
    // These stand until a company is loaded.
    Playtest::Answer state = {{"company", ""},
                              {"rank", 0},
                              {"cash", 0},
                              {"gold", 0},
                              {"research", 0},
                              {"trophies", 0},
                              {"levels", Playtest::Answer::array()}};
    if (const auto sites = Systems::Find<AssemblySiteSystem>(); sites && sites->CurrentAssemblyCompany())
        AddCompany(*sites->CurrentAssemblyCompany(), state);
    const Ref<GameFlowSystem> flow = Systems::Find<GameFlowSystem>();
    state["state"] = Enum::Name(flow ? flow->CurrentGameState() : GameStateEnum::PRELOADING);
    state["windows"] = OpenWindows();
    state["sdk_windows"] = OpenSdkWindows();
    state["ad"] = VideoAdFactory::AdUnderWay();
    state["seconds"] = std::round(Time::RealTime() * 1000) / 1000;
    state["errors"] = EngineLog::ErrorCount();
    state["lessons"] = FinishedLessons();
    AddCloud(state);
    return state;
}
