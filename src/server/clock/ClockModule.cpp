#include <memory>

#include "engine/core/DateTime.h"
#include "server/ServiceModule.h"
#include "server/clock/SntpResponder.h"

namespace {

// The time as the service tells it: `GET /time` gives it as the whole body, in ISO 8601 UTC, and SNTP answers on the
// UDP port that the settings name.
class ClockModule final : public ServiceModule {
public:
    explicit ClockModule(ServiceContext& context) : _context(context) {}

    void AddRoutes(Routes& routes) override {
        routes.Add("GET", "/time", [this](const Request&) {
            const auto milliseconds =
                std::chrono::duration_cast<std::chrono::milliseconds>(_context.clock.Now().time_since_epoch());
            return Reply::Text(
                200, DateTime::FromUnixMilliseconds(milliseconds.count()).ToString("yyyy-MM-dd'T'HH:mm:ss.fff'Z'"));
        });
    }

    void Start() override {
        if (!_context.timePort) return;
        _sntp = std::make_unique<SntpResponder>(_context.clock, _context.host, *_context.timePort);
        _context.timePort = _sntp->Port();
    }

    void Stop() override { _sntp.reset(); }

private:
    ServiceContext& _context;
    std::unique_ptr<SntpResponder> _sntp;
};

const ServiceModules::Registration registration("clock", [](ServiceContext& context) {
    return std::make_unique<ClockModule>(context);
});

}  // namespace
