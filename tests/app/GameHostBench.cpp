#include <benchmark/benchmark.h>

#include <ctime>
#include <thread>

#include "engine/EngineTypes.h"
#include "engine/core/Engine.h"
#include "engine/core/reflection/TypeRegistry.h"
#include "engine/net/ServiceAddress.h"
#include "sdk/SdkTypes.h"
#include "sdk/core/Core.h"
#include "sdk/gamehost/GameHostClient.h"
#include "server/Service.h"

namespace {

using namespace Helvanta::GameHost;

double ThreadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// What a session call costs the main thread, from the call to its answer, against the real service on loopback: the
// signing and hand-over, every frame while the answer is on its way, and the reading of the reply. The waits between
// frames are the network's, on other threads, and do not count.
void SessionCallOnTheMainThread(benchmark::State& state) {
    std::string folder = std::filesystem::temp_directory_path() / "lurvan-bench-XXXXXX";
    mkdtemp(folder.data());
    Engine engine({.simulatedClock = true, .printedLogLevel = LogLevel::Error});
    RegisterEngineTypes(TypeRegistry::Current());
    RegisterSdkTypes(TypeRegistry::Current());
    Service service({.dataFolder = std::filesystem::path(folder) / "service", .content = Service::ShippedContent()});
    service.Start();
    Engine::Get<ServiceAddress>() = {service.BaseUrl(), service.CertificateFile(), service.TimeServer()};

    const auto runUntil = [&engine](const std::function<bool()>& condition) {
        while (!condition()) {
            std::this_thread::sleep_for(std::chrono::microseconds(50));
            engine.RunFrame();
        }
    };
    bool started = false;
    Core::Initialize([&](bool) { started = true; });
    runUntil([&] { return started; });
    const Ref<GameHostClient> client = Core::GetService<GameHostClient>();

    for (auto _ : state) {
        bool answered = false;
        const double before = ThreadSeconds();
        client->ValidateSession([&](bool valid) {
            answered = true;
            if (!valid) state.SkipWithError("the session was not valid");
        });
        runUntil([&] { return answered; });
        state.SetIterationTime(ThreadSeconds() - before);
    }
    Core::ShutDown(true);
    engine.RunFrame();
    std::filesystem::remove_all(folder);
}
BENCHMARK(SessionCallOnTheMainThread)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
