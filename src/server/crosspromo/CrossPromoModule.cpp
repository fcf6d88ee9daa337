/*
 * Serves cross-promotion over HTTP: queues of games as JSON, image files, small HTML pages and two
 * tracking addresses. The catalogue is loaded once in the constructor and only read afterwards,
 * while images and page templates are read from disk at each request. Names taken from a path are
 * matched against the catalogue or a fixed list before they become part of a file name. The JSON
 * answers and the more-games page build their links from the request's Host header, and tracking
 * calls are the only requests that write to the database.
 */
#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>

#include "server/ServiceModule.h"
#include "server/crosspromo/HouseGames.h"
#include "server/crosspromo/TrackingCounts.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Nothing comes back only when the file cannot be opened; an empty file gives an empty string.
// Binary mode keeps image bytes unchanged on platforms that translate line ends.
std::optional<std::string> ReadFile(const fs::path& file) {
    std::ifstream stream(file, std::ios::binary);
    if (!stream) return std::nullopt;
    std::ostringstream bytes;
    bytes << stream.rdbuf();
    return std::move(bytes).str();
}

// The id that the game gives one impression or click, the same on every resend of it.
constexpr std::string_view CallParameter = "call";

// One to 64 letters, digits or '-', which leaves room for a UUID in its usual 36-character form.
bool IsCallId(std::string_view id) {
    return !id.empty() && id.size() <= 64 &&
           std::ranges::all_of(id, [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '-'; });
}

// The address the game reached the service at, as its Host header says; nothing but a host name or address and a
// port gets into the answers.
std::optional<std::string> BaseOf(const Request& request) {
    // A host longer than 255 characters is refused along with an empty one. Brackets and colons
    // are let through for IPv6 addresses and ports.
    const std::string_view host = request.Header("host");
    if (host.empty() || host.size() > 255) return std::nullopt;
    const bool plain = std::ranges::all_of(host, [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-' ||
               c == ':' || c == '[' || c == ']';
    });
    // The scheme is https whatever the request came over, and a port in the header is kept.
    return plain ? std::optional("https://" + std::string(host)) : std::nullopt;
}

// Makes text fit for HTML content and for attributes in double quotes. A single quote passes
// unchanged, so attributes filled from here must be written with double quotes. Going character by
// character into a new string keeps the '&' of an inserted entity from being escaped again.
std::string HtmlEscape(std::string_view text) {
    std::string escaped;
    for (const char c : text) {
        switch (c) {
            case '&': escaped += "&amp;"; break;
            case '<': escaped += "&lt;"; break;
            case '>': escaped += "&gt;"; break;
            case '"': escaped += "&quot;"; break;
            default: escaped += c;
        }
    }
    return escaped;
}

Reply Html(std::string body) {
    Reply reply = Reply::Text(200, std::move(body));
    reply.contentType = "text/html; charset=utf-8";
    return reply;
}

// The maker's cross-promotion: queues of its other games for the ad units, the more-games list, the creatives and
// the pages that show them, and the tracking calls, each counted once in the database.
class CrossPromoModule final : public ServiceModule {
public:
    explicit CrossPromoModule(ServiceContext& context) : _context(context), _content(context.settings.Content()) {
        // A content without the catalogue promotes nothing.
        try {
            // The member is assigned only when Read returns, so a std::runtime_error leaves it
            // default-constructed and the module still starts. Exceptions of other kinds leave the
            // constructor.
            _catalogue = HouseGames::Catalogue::Read(_content);
        } catch (const std::runtime_error&) {
        }
    }

    void CreateTables(Storage::Transaction& transaction) override { TrackingCounts::CreateTable(transaction); }

    // The handlers capture `this`, so the module has to live as long as the routes do.
    void AddRoutes(Routes& routes) override {
        routes.Add("POST", "/api/runtime/queue", [this](const Request& request) {
            return Answer(request, [this](const HouseGames::Addresses& addresses, const json& query) {
                return HouseGames::Queue(_catalogue, _content, addresses, query);
            });
        });
        routes.Add("POST", "/api/runtime/MoreGamesQueue", [this](const Request& request) {
            return Answer(request, [this](const HouseGames::Addresses& addresses, const json& query) {
                return HouseGames::MoreGames(_catalogue, _content, addresses, query);
            });
        });
        routes.Add("GET", "/creatives/*", [this](const Request& request) { return Creative(request.path); });
        routes.Add("GET", "/templates/*", [this](const Request& request) { return Template(request); });
        routes.Add("GET", "/store/*", [this](const Request& request) { return StorePage(request.path); });
        // Marked as writing although it is a GET, because Track adds to the database. The same
        // goes for the click route.
        routes.Add("GET", "/track/impression", [this](const Request& request) { return Track("impression", request); },
                   {.writes = true});
        routes.Add("GET", "/track/click", [this](const Request& request) { return Track("click", request); },
                   {.writes = true});
    }

private:
    // Shared by both queue routes: finds the base address, checks the query and passes both to
    // `build`, whose JSON becomes the answer. `build` runs inside the try, so a
    // std::invalid_argument from it is answered with 400 just like one from CheckQuery.
    template <class Build>
    Reply Answer(const Request& request, const Build& build) const {
        const std::optional<std::string> base = BaseOf(request);
        if (!base) return Reply::Text(400, "The request names no host.\n");
        try {
            const json query = HouseGames::CheckQuery(request.body);
            return Reply::Json(build(HouseGames::Addresses{*base}, query).dump());
        } catch (const std::invalid_argument& error) {
            return Reply::Text(400, std::string("The query is refused: ") + error.what() + ".\n");
        }
    }

    // /creatives/<game>/<file>: only the catalogue's games and the files that creatives are made of.
    Reply Creative(std::string_view path) const {
        path.remove_prefix(std::string_view("/creatives/").size());
        // Splits at the first slash: "abc/icon.png" gives game "abc" and file "icon.png". Whatever
        // follows that slash, further slashes included, is left to IsCreativeFile.
        const std::size_t slash = path.find('/');
        if (slash == std::string_view::npos) return Reply::Text(404, "No such creative.\n");
        const HouseGames::Game* game = _catalogue.Find(path.substr(0, slash));
        const std::string_view file = path.substr(slash + 1);
        if (!game || !HouseGames::IsCreativeFile(file)) return Reply::Text(404, "No such creative.\n");
        // Comes after both checks, and the folder is named by the catalogue's own id rather than
        // by the text of the request.
        std::optional<std::string> bytes = ReadFile(_content / "crosspromo" / game->id / std::string(file));
        if (!bytes) return Reply::Text(404, "No such creative.\n");
        Reply reply = Reply::Text(200, std::move(*bytes));
        // Any name that does not end in ".png" is sent as a GIF, so another kind of file let in by
        // IsCreativeFile would need its own type here.
        reply.contentType = file.ends_with(".png") ? "image/png" : "image/gif";
        return reply;
    }

    Reply Template(const Request& request) const {
        const std::string_view page = std::string_view(request.path).substr(std::string_view("/templates/").size());
        if (page == "more-games.html") return MoreGamesPage(request);
        // The page must equal one of these names exactly, so no other text from the path reaches
        // ReadFile. A new template file has to be listed here before it is served; more-games.html
        // is not listed because it is built in code.
        static constexpr std::string_view Pages[] = {"banner-container.html", "interstitial.html", "rewarded.html"};
        if (!std::ranges::count(Pages, page)) return Reply::Text(404, "No such page.\n");
        std::optional<std::string> text = ReadFile(_content / "crosspromo/templates" / std::string(page));
        return text ? Html(std::move(*text)) : Reply::Text(404, "No such page.\n");
    }

    // The list of the games, one element each with its bundle id, name and icon, so that the list can be laid out
    // from the page's data without running it.
    Reply MoreGamesPage(const Request& request) const {
        const std::optional<std::string> base = BaseOf(request);
        if (!base) return Reply::Text(400, "The request names no host.\n");
        const HouseGames::Addresses addresses{*base};
        std::string games;
        // Every value is escaped, the icon's address too, since they all stand in double-quoted
        // attributes. An empty catalogue gives a page with an empty body.
        for (const HouseGames::Game& game : _catalogue.games)
            games += fmt::format(
                "<a class=\"game\" data-bundle=\"{}\" data-name=\"{}\" data-icon=\"{}\" data-tagline=\"{}\"></a>\n",
                HtmlEscape(game.bundleId), HtmlEscape(game.name), HtmlEscape(addresses.Creative(game, "icon.png")),
                HtmlEscape(game.tagline));
        return Html(
            "<!DOCTYPE html>\n<html>\n<head><meta charset=\"utf-8\"></head>\n<body "
            "data-installed=\"$whitelist_0$\">\n" +
            games + "</body>\n</html>\n");
    }

    // A stand-alone page with the game's name and tagline, built from the catalogue alone, so it
    // needs neither a file nor the Host header.
    Reply StorePage(std::string_view path) const {
        const HouseGames::Game* game = _catalogue.Find(path.substr(std::string_view("/store/").size()));
        if (!game) return Reply::Text(404, "No such game.\n");
        return Html(
            fmt::format("<!DOCTYPE html>\n<html>\n<head><meta charset=\"utf-8\"><title>{0}</title></head>\n"
                        "<body><h1>{0}</h1><p>{1}</p></body>\n</html>\n",
                        HtmlEscape(game->name), HtmlEscape(game->tagline)));
    }

    // Checks the ad and the call's id first, then takes from the write limit, then counts. A call
    // refused with 404 or 400 therefore uses up none of the peer's allowance.
    Reply Track(const std::string& kind, const Request& request) const {
        // A missing parameter reads as an empty string and so goes through the same checks as a
        // wrong one.
        const auto field = [&](const char* name) {
            const auto found = request.query.find(name);
            return found == request.query.end() ? std::string() : found->second;
        };
        const HouseGames::Game* game = _catalogue.Find(field("game"));
        const std::string unit = field("unit");
        // The more-games list is tracked like an ad unit but is named here apart from
        // HouseGames::Units.
        const bool knownUnit = unit == "moreGames" || std::ranges::count(HouseGames::Units, unit) > 0;
        if (!game || !knownUnit) return Reply::Text(404, "No such ad.\n");
        std::optional<std::string> call;
        // A call without the parameter goes on with no id, but one that gives it empty is refused,
        // because IsCallId wants at least one character.
        if (const auto given = request.query.find(std::string(CallParameter)); given != request.query.end()) {
            if (!IsCallId(given->second)) return Reply::Text(400, "The call's id is refused.\n");
            call = given->second;
        }
        // Each id is a row kept for a month: an address that sends them faster than any game is held off.
        if (const auto wait = _context.limits->TakeWrite(request.peer, {}, 0)) {
            Reply refused = Reply::Text(429, "Too many calls: send this one again later.\n");
            refused.headers.emplace_back("Retry-After", std::to_string(wait->seconds));
            return refused;
        }
        const std::int64_t now = std::chrono::system_clock::to_time_t(_context.clock.Now());
        // Set inside the transaction and read after it, to choose between the two texts of the
        // answer. Both go out with status 200.
        bool counted = false;
        try {
            _context.database.Write([&](Storage::Transaction& transaction) {
                counted = TrackingCounts::Add(transaction, kind, game->id, unit, call, now);
            });
        } catch (const Storage::Unwritable&) {
            Reply refused = Reply::Text(503, "The service cannot count this now: send it again later.\n");
            refused.headers.emplace_back("Retry-After", "30");
            return refused;
        }
        // A resend of a counted call is answered as the first was, so that the game stops sending it.
        return Reply::Text(200, counted ? "Counted.\n" : "Counted before.\n");
    }

    // Held by reference: the context must outlive the module, whose handlers use its limits, clock
    // and database.
    ServiceContext& _context;
    fs::path _content;
    HouseGames::Catalogue _catalogue;
};

const ServiceModules::Registration registration("crosspromo", [](ServiceContext& context) {
    return std::make_unique<CrossPromoModule>(context);
});

}  // namespace
