#include <chrono>

#include "server/api/ApiEndpoint.h"
#include "server/api/Sessions.h"

namespace {

// The backend API's own calls: starting a session and asking whether one is still good.
class ApiModule final : public ServiceModule {
public:
    explicit ApiModule(ServiceContext& context) : _context(context) {}

    void CreateTables(Storage::Transaction& transaction) override { Sessions::CreateTable(transaction); }

    void AddRoutes(Routes& routes) override {
        Api::AddEndpoint(routes, _context, "StartSession", {.needsSession = false, .writes = true},
                         [this](Api::Call& call) {
                             const auto now = std::chrono::system_clock::to_time_t(_context.clock.Now());
                             Sessions::Started started = Sessions::Start(call.transaction, now);
                             call.session = started.number;
                             // The game names the session that the service forgot, to go on where it stood.
                             if (const std::string* previous = call.form.Last("prevsessid"))
                                 Sessions::Succeed(call.transaction, *previous, started.number);
                             return Api::Answer{.data = {{"sessid", std::move(started.id)}}};
                         });
        // A session that the checks found is active: one unseen for too long was refused by them as unknown.
        Api::AddEndpoint(routes, _context, "ValidateSession", {},
                         [](Api::Call&) { return Api::Answer{.data = {{"active", true}}}; });
    }

private:
    ServiceContext& _context;
};

const ServiceModules::Registration registration("api", [](ServiceContext& context) {
    return std::make_unique<ApiModule>(context);
});

}  // namespace
