#include <benchmark/benchmark.h>
#include <time.h>

#include <chrono>
#include <thread>

#include "app/Game.h"
#include "engine/core/Engine.h"
#include "engine/net/ServiceAddress.h"
#include "sdk/core/Core.h"
#include "sdk/playfab/PlayFabLoginService.h"
#include "server/Service.h"

namespace {

// The game's SDK with the client pointed at a real service on loopback, over a fresh database.
struct OnlineGame {
    OnlineGame() {
        std::string folder = std::filesystem::temp_directory_path() / "lurvan-bench-XXXXXX";
        if (!mkdtemp(folder.data())) throw std::runtime_error("No folder for the service");
        data = folder;
        service.emplace(Service::Options{.dataFolder = data, .content = Service::ShippedContent()});
        service->Start();
        Game::RegisterTypes();
        Engine::Get<ServiceAddress>() = {.baseUrl = service->BaseUrl(),
                                         .trustedCertificate = service->CertificateFile()};
        bool started = false;
        Core::Initialize([&](bool) { started = true; });
        while (!started) engine.RunFrame();
        login = Core::GetService<Helvanta::PlayFab::PlayFabLoginService>();
    }
    ~OnlineGame() {
        service->Stop();
        std::filesystem::remove_all(data);
    }

    std::filesystem::path data;
    std::optional<Service> service;
    Engine engine{{.seed = 1, .printedLogLevel = LogLevel::Error}};
    Ref<Helvanta::PlayFab::PlayFabLoginService> login;
};

// The processor time of this thread alone: the service and the net worker run on others.
double ThreadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + 1e-9 * static_cast<double>(now.tv_nsec);
}

// Lets the net worker and the service answer, on their threads.
void LetTheNetworkWork() { std::this_thread::sleep_for(std::chrono::milliseconds(2)); }

// What a device login costs the main thread: the call, and the frames up to the one that hands its answer over, with
// the profile fetch that follows every login. The exchanges themselves run elsewhere and are not counted.
void MainThreadShareOfALogin(benchmark::State& state) {
    OnlineGame game;
    int frames = 0;
    double callSeconds = 0;
    for (auto _ : state) {
        double spent = 0;
        double started = ThreadSeconds();
        const auto login = game.login->LogInAsync("DeviceId");
        spent += ThreadSeconds() - started;
        callSeconds += ThreadSeconds() - started;
        while (login.IsPending()) {
            LetTheNetworkWork();
            started = ThreadSeconds();
            game.engine.RunFrame();
            spent += ThreadSeconds() - started;
            ++frames;
        }
        state.SetIterationTime(spent);
        if (!login.Result()->IsSuccessful()) state.SkipWithError(login.Result()->ErrorMessage().c_str());
    }
    state.counters["frames"] = benchmark::Counter(frames, benchmark::Counter::kAvgIterations);
    state.counters["call_us"] = benchmark::Counter(callSeconds * 1e6, benchmark::Counter::kAvgIterations);
}
BENCHMARK(MainThreadShareOfALogin)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(300);

// One frame of the same game with nothing sent: the part of the above that any frame costs.
void FrameOfTheIdleGame(benchmark::State& state) {
    OnlineGame game;
    for (auto _ : state) {
        LetTheNetworkWork();
        const double started = ThreadSeconds();
        game.engine.RunFrame();
        state.SetIterationTime(ThreadSeconds() - started);
    }
}
BENCHMARK(FrameOfTheIdleGame)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(1000);

}  // namespace
