/*
 * Measures the time of a company tick, of a week's offline gain and of the main thread's part in a
 * save. The three benchmarks build the same large company before their timed loop, so loading and
 * staffing are not counted. The company is not reset between iterations: each one goes on from the
 * state that the last one left.
 */
#include <benchmark/benchmark.h>

#include "TestCompany.h"
#include "app/Game.h"
#include "economy/systems/AssemblySiteSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/async/Worker.h"
#include "framework/systems/Systems.h"

namespace {

// Five sites of twelve running lines, each with all its waiters and cranes.
struct FiveFullSites {
    FiveFullSites() {
        Game::RegisterTypes();
        sites = Systems::Get<AssemblySiteSystem>();
        const TestCompany recipe{.sites = 5, .ranksBetweenSites = 0, .linesPerIsland = {12}};
        const Task<> loading = sites->LoadAssemblyCompany(&recipe.Install("companies/MainComp/BasicLayout"));
        while (loading.IsPending()) engine.RunFrame();
        company = sites->CurrentAssemblyCompany();
        TestCompany::Staff(*company);
        // Sixty simulated seconds pass first, so that timing starts with work already under way
        // and not from a standing start.
        for (int tick = 0; tick < 600; ++tick) company->UpdateTick(0.1f);
    }

    // Declared first, the engine exists before the constructor body asks for systems, and it is
    // destroyed after the references below it.
    Engine engine{{.seed = 1, .simulatedClock = true, .printedLogLevel = LogLevel::Error}};
    Ref<AssemblySiteSystem> sites;
    Ref<AssemblyCompany> company;
};

void TickOfFiveFullSites(benchmark::State& state) {
    const FiveFullSites game;
    for (auto _ : state) game.company->UpdateTick(1.0f / 30);
}
BENCHMARK(TickOfFiveFullSites)->Unit(benchmark::kMicrosecond);

void SevenDaysOfOfflineGain(benchmark::State& state) {
    const FiveFullSites game;
    for (auto _ : state) game.sites->GrantUserOfflineGain(false, TimeSpan::FromDays(7));
}
BENCHMARK(SevenDaysOfOfflineGain)->Unit(benchmark::kMicrosecond);

// The snapshot, and the frame in which the worker's text is stored.
void MainThreadShareOfACompanySave(benchmark::State& state) {
    FiveFullSites game;
    for (auto _ : state) {
        const Task<> saving = game.sites->Save();
        // The wait for the workers is kept out of the measured time.
        state.PauseTiming();
        Workers::WaitForAll();
        state.ResumeTiming();
        while (saving.IsPending()) game.engine.RunFrame();
    }
}
BENCHMARK(MainThreadShareOfACompanySave)->Unit(benchmark::kMicrosecond);

}  // namespace
