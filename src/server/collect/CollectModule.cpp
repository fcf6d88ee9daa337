/*
 * Takes batches of analytics events over HTTP and hands them to CollectedEvents, answering with
 * how many were new and how many were already stored. A request passes the outlet check, then the
 * write limit, then one database write, and a failure on the way becomes a 404, 429, 400 or 503.
 * The registration object at the end supplies the factory that builds the module.
 */
#include <chrono>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "server/ServiceModule.h"
#include "server/collect/CollectedEvents.h"

namespace {

namespace {

// A game's journal sends at most 200 events at a time, each of a few hundred bytes.
constexpr std::size_t BatchBytes = 512 * 1024;

}  // namespace

// `POST /collect/<outlet>`: the batches of analytics events that the games' journals upload.
class CollectModule final : public ServiceModule {
public:
    explicit CollectModule(ServiceContext& context) : _context(context) {}

    void CreateTables(Storage::Transaction& transaction) override { CollectedEvents::CreateTable(transaction); }

    void AddRoutes(Routes& routes) override {
        routes.Add("POST", "/collect/*",
                   [this](const Request& request) {
                       // A view into request.path, so it holds only as long as the request does.
                       // "/collect/firebase" leaves "firebase".
                       const std::string_view outlet =
                           std::string_view(request.path).substr(std::string_view("/collect/").size());
                       if (!CollectedEvents::IsOutlet(outlet)) return Reply::Text(404, "No such outlet.\n");
                       const auto now = std::chrono::system_clock::to_time_t(_context.clock.Now());
                       // Taken before the body is parsed, so a batch later refused with 400 still
                       // uses up the peer's allowance, while an unknown outlet, answered above,
                       // uses none.
                       if (const auto wait = _context.limits->TakeWrite(request.peer, {}, request.body.size())) {
                           Reply refused = Reply::Text(429, "Too many batches: send this one again later.\n");
                           refused.headers.emplace_back("Retry-After", std::to_string(wait->seconds));
                           return refused;
                       }
                       try {
                           CollectedEvents::Stored stored;
                           _context.database.Write([&](Storage::Transaction& transaction) {
                               stored = CollectedEvents::Store(transaction, outlet, request.body, now);
                           });
                           return Reply::Json(nlohmann::json{{"added", stored.added}, {"known", stored.known}}.dump());
                       } catch (const std::invalid_argument& error) {
                           // Thrown by Store from inside the function given to Write. It gets no
                           // Retry-After, unlike 429 and 503, because the same bytes would fail
                           // the same checks again.
                           return Reply::Text(400, std::string("The batch is refused: ") + error.what() + ".\n");
                       } catch (const Storage::Unwritable&) {
                           Reply refused =
                               Reply::Text(503, "The service cannot keep anything now: send this batch again later.\n");
                           refused.headers.emplace_back("Retry-After", "30");
                           return refused;
                       }
                   },
                   {.bodyGroup = "collect", .bodyBytes = BatchBytes, .writes = true});
    }

private:
    ServiceContext& _context;
};

const ServiceModules::Registration registration("collect", [](ServiceContext& context) {
    return std::make_unique<CollectModule>(context);
});

}  // namespace
