#include "app/OnlineService.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <system_error>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/net/Http.h"
#include "engine/net/ServiceAddress.h"
#include "engine/storage/TemporaryFolder.h"
#include "server/Service.h"

namespace fs = std::filesystem;

const std::string_view OnlineService::Usage =
    R"(  --server URL    play against a standalone lurvan-server at https://HOST:PORT (or the environment's LURVAN_SERVER)
  --trust FILE    the certificate that the standalone service printed at its first start
  --offline       play without any service
  (neither)       the service runs inside the game, with service.db in the game's data folder
)";

namespace {

struct Choice {
    enum class Kind { Embedded, Standalone, Offline };
    Kind kind = Kind::Embedded;
    std::string url;
    fs::path trust;
};

Choice Read(const std::vector<std::string>& arguments) {
    Choice choice;
    if (const char* server = std::getenv("LURVAN_SERVER"); server && *server) {
        choice.kind = Choice::Kind::Standalone;
        choice.url = server;
    }
    for (auto word = arguments.begin(); word != arguments.end(); ++word) {
        const auto value = [&] {
            if (std::next(word) == arguments.end()) throw std::invalid_argument(*word + " needs a value");
            return *++word;
        };
        if (*word == "--server") {
            choice.kind = Choice::Kind::Standalone;
            choice.url = value();
        } else if (*word == "--trust") {
            choice.trust = value();
        }
    }
    // Whatever else it says, the command line that asks for no service gets none.
    if (std::ranges::count(arguments, "--offline") > 0) choice.kind = Choice::Kind::Offline;
    if (choice.kind != Choice::Kind::Standalone) return choice;

    while (choice.url.ends_with('/')) choice.url.pop_back();
    if (!choice.url.starts_with("https://") || choice.url.size() == 8)
        throw std::invalid_argument(fmt::format("The service \"{}\" is no https:// address", choice.url));
    if (!choice.trust.empty() && !fs::is_regular_file(choice.trust))
        throw std::invalid_argument(fmt::format("There is no certificate {} to trust", choice.trust.string()));
    return choice;
}

// The service inside the game. Its database lives in the game's data folder, or, for a game that keeps its save in
// memory, in a folder of its own that goes with it.
class EmbeddedService {
public:
    EmbeddedService() : _folder(Engine::Options().dataFolder) {
        if (_folder.empty()) {
            std::string name = TemporaryFolder() / "lurvan-service-XXXXXX";
            if (!mkdtemp(name.data())) throw std::system_error(errno, std::generic_category(), name);
            _folder = _temporary = name;
        }
        _service = std::make_unique<Service>(Service::Options{
            .dataFolder = _folder,
            .content = Service::ShippedContent(),
            .timePort = 0,
            .limits = {.ioThreads = 1, .workers = 2, .writers = 2},
            .sessionIdleSeconds =
                Engine::Options().simulatedClock ? std::optional<std::int64_t>(std::int64_t{1} << 40) : std::nullopt});
        // On a simulated clock the service keeps the game's time, less what the player moved the device's clock by,
        // so that a run repeats.
        if (Engine::Options().simulatedClock) {
            _sinceStart = Time::UnixTime() - Time::RealTime();
            FollowGameClock();
            _clock = Engine::OnFrame(FramePhase::Input, [this] { FollowGameClock(); });
        }
        _service->StartInBackground();
        Engine::OnShutdown(-2, [this] { _service->Stop(); });
    }
    ~EmbeddedService() {
        _service.reset();
        std::error_code ignored;
        if (!_temporary.empty()) fs::remove_all(_temporary, ignored);
    }

    ServiceAddress Address() const {
        return {_service->BaseUrl(), _service->CertificateFile(), _service->TimeServer()};
    }

private:
    void FollowGameClock() {
        const auto microseconds = static_cast<std::int64_t>((_sinceStart + Time::RealTime()) * 1e6);
        _service->Clock().Hold(ServiceClock::Time(std::chrono::microseconds(microseconds)));
    }

    fs::path _folder;
    fs::path _temporary;
    double _sinceStart = 0;
    std::unique_ptr<Service> _service;
    Subscription _clock;
};

}  // namespace

void OnlineService::Open() {
    const Choice choice = Read(Engine::Options().arguments);
    ServiceAddress& address = Engine::Get<ServiceAddress>();
    switch (choice.kind) {
        case Choice::Kind::Offline: address = {}; break;
        case Choice::Kind::Standalone: address = {choice.url, choice.trust, {}}; break;
        case Choice::Kind::Embedded:
            // A service that cannot start (a full disk, no port) leaves the game to play as it does offline.
            address = {};
            Guarded("The service inside the game could not start",
                    [&] { address = Engine::Get<EmbeddedService>().Address(); });
            break;
    }
    // While the first scene loads, the net worker reads the authorities and shakes hands with the service, which the
    // first call to it would otherwise wait for.
    if (!address.Offline()) Http::Prepare(address.baseUrl).Forget();
}
