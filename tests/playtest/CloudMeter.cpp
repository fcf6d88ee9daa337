#include "playtest/CloudMeter.h"

#include <time.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "backend/game/DataPointSystem.h"
#include "backend/game/PlayFabDataPointSystem.h"
#include "engine/core/async/ProcessorAccount.h"
#include "framework/systems/Systems.h"
#include "sdk/core/Core.h"
#include "sdk/data/DataService.h"
#include "sdk/data/IDataService.h"
#include "sdk/datapoints/CachedDataPointDataProvider.h"
#include "sdk/datapoints/DataPointService.h"

namespace {

using Helvanta::Data::DataResult;
using Helvanta::DataPoints::CachedDataPointDataProvider;
using Helvanta::DataPoints::DataPointResponse;
using Helvanta::DataPoints::DataPointService;

constexpr const char* Container = DataPointSystem::DATA_POINT_CONTAINER_NAME;
// An exchange that has not ended in this many frames has failed the measurement.
constexpr int LongestFrames = 300;

// Processor time of this thread, so that neither the waits for the workers nor the other programs of a busy machine
// count.
double MainThreadMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// How an exchange ends. Shared with its callback, which may come after the measurement gave up on it.
struct Outcome {
    bool done = false;
    bool succeeded = false;
};

// What the main thread may still do for an exchange once it has answered: hand back what its last job made, let go of
// it. These frames are the exchange's too.
constexpr int SettlingFrames = 2;

struct Exchange {
    std::function<void(std::shared_ptr<Outcome>)> start;
    // How many frames the last one of its kind took, which the next one is expected to take.
    int frames = 4;
    // What each one charged to the main thread, read once all have run: work that one leaves for later frames is
    // its own, whenever it runs.
    std::vector<ProcessorAccount> accounts;
    // The frames of each, less as many frames without it.
    std::vector<double> besideIdleFrames;
};

// The main thread's share of one exchange, taken two ways. Its own: what the main thread runs in the exchange's code,
// from its start through every coroutine, worker's answer and network answer that it leads to, charged to an account
// of its own (ProcessorAccount). And beside idle frames: the frames from its start to its end and a few after, less
// as many frames without it, taken in turns, in either order, so that what the game does meanwhile weighs on both
// alike; an exchange takes as many frames as the last one of its kind. The second holds the game's own frames as well,
// which run slower on caches that the workers and the service beside them have cooled, and the noise of the game's
// frames; it shows what the first leaves out.
class Meter {
public:
    explicit Meter(Playtest& game) : _game(game) {}

    void Measure(Exchange& exchange, bool idleFirst) {
        if (!idleFirst) {
            const double busy = Busy(exchange);
            exchange.besideIdleFrames.push_back(busy - Idle(exchange.frames));
            return;
        }
        const int frames = exchange.frames;
        const double idle = Idle(frames);
        const double busy = Busy(exchange);
        exchange.besideIdleFrames.push_back(busy - idle * exchange.frames / frames);
    }

    int Failures() const { return _failures; }

private:
    double Busy(Exchange& exchange) {
        const auto outcome = std::make_shared<Outcome>();
        const double start = MainThreadMilliseconds();
        {
            const ProcessorAccount::Charge charge(exchange.accounts.emplace_back());
            exchange.start(outcome);
        }
        int frames = 0;
        for (; !outcome->done && frames < LongestFrames; ++frames) _game.Step();
        _game.Step(SettlingFrames);
        const double used = MainThreadMilliseconds() - start;
        if (!outcome->succeeded) ++_failures;
        exchange.frames = frames + SettlingFrames;
        return used;
    }

    double Idle(int frames) {
        const double start = MainThreadMilliseconds();
        _game.Step(frames);
        return MainThreadMilliseconds() - start;
    }

    Playtest& _game;
    int _failures = 0;
};

Playtest::Answer Percentiles(std::vector<double> costs) {
    if (costs.empty()) return nullptr;
    std::ranges::sort(costs);
    const auto at = [&](std::size_t percent) { return std::round(costs[costs.size() * percent / 100] * 1000) / 1000; };
    return {{"p50", at(50)}, {"p90", at(90)}};
}

}  // namespace

Playtest::Answer MeasureCloud(Playtest& game, int count) {
    const Ref<Helvanta::Data::IDataService> data = Core::Data();
    const Ref<DataPointService> service = Core::GetService<DataPointService>();
    if (!data || !data->IsContainerInitialized(Container) || !service)
        throw PlaytestFailure("the cloud document is not running");
    const auto provider = service->TryGetValidDataProvider(Container);
    if (!provider || provider->DataPointId().empty()) throw PlaytestFailure("the cloud document has no data point");
    const auto marker = data->GetProperty<std::string>("benchmarkUpload", "", Container);

    int round = 0;
    // What the game's save does once its keys are in the container: the batch of the cloud container, shortened to a
    // frame here, sends the whole document to the device's copy and on to the service. (Only the last save before
    // quitting skips the batch, and packs the container at once.)
    const Ref<Helvanta::Data::DataService> batching = data.As<Helvanta::Data::DataService>();
    if (!batching) throw PlaytestFailure("the data service batches no saves");
    batching->ChangeDataContainerConfiguration(Container, {.SaveBatchingDuration = 0});
    // The save itself succeeds on the device's copy; whether the service took the document only this tells.
    const auto cached = std::dynamic_pointer_cast<CachedDataPointDataProvider>(provider);
    if (!cached) throw PlaytestFailure("the cloud document keeps no copy on the device");
    bool sent = false;
    const Subscription persisted =
        cached->PersistFinished.Subscribe([&sent](bool success, const std::string&) { sent = success; });
    // A window the game opened before keeps the length it had, up to a minute: what it holds goes out now, so that no
    // exchange of the measurement joins it and waits out the rest of that minute.
    const auto waiting = std::make_shared<Outcome>();
    data->Save(Container, true, [waiting, &sent](const std::string&, const DataResult& result) {
        *waiting = {true, result && result->IsSuccess() && sent};
    });
    for (int frames = 0; !waiting->done && frames < LongestFrames; ++frames) game.Step();
    if (!waiting->succeeded)
        throw PlaytestFailure("the save that was waiting for its window did not reach the service");
    Exchange upload{[&](std::shared_ptr<Outcome> outcome) {
        marker->SetValue(std::to_string(++round));
        sent = false;
        data->Save(Container, [outcome, &sent](const std::string&, const DataResult& result) {
            *outcome = {true, result && result->IsSuccess() && sent};
        });
    }};
    // What a start does to learn the service's copy.
    Exchange fetch{[&](std::shared_ptr<Outcome> outcome) {
        service->Client().GetDataPoint(provider->DataPointId(), false,
                                       [outcome](const std::shared_ptr<DataPointResponse>& reply) {
                                           *outcome = {true, reply && reply->isSuccessful};
                                       });
    }};

    Meter meter(game);
    // A first round of each warms the connection and the caches.
    meter.Measure(upload, false);
    meter.Measure(fetch, false);
    const int warmingFailures = meter.Failures();
    upload.accounts.clear();
    upload.besideIdleFrames.clear();
    fetch.accounts.clear();
    fetch.besideIdleFrames.clear();
    for (int index = 0; index < count; ++index) {
        meter.Measure(upload, index % 2 == 0);
        meter.Measure(fetch, index % 2 == 1);
    }
    data->DeletePropertyAndSaveImmediately("benchmarkUpload", {});
    if (const auto uploads = Systems::Find<PlayFabDataPointSystem>()) uploads->UpdatePlayfabDataContainerConfig();
    game.Step(10);
    const auto own = [](const Exchange& exchange) {
        std::vector<double> costs;
        for (const ProcessorAccount& account : exchange.accounts) costs.push_back(account.Milliseconds());
        return Percentiles(costs);
    };
    const auto entries = [](const Exchange& exchange) {
        std::vector<double> counts;
        for (const ProcessorAccount& account : exchange.accounts) counts.push_back(account.Entries());
        return Percentiles(counts);
    };
    return {{"upload_ms", own(upload)},
            {"fetch_ms", own(fetch)},
            {"upload_entries", entries(upload)},
            {"fetch_entries", entries(fetch)},
            {"upload_beside_idle_ms", Percentiles(upload.besideIdleFrames)},
            {"fetch_beside_idle_ms", Percentiles(fetch.besideIdleFrames)},
            {"failures", meter.Failures() - warmingFailures}};
}
