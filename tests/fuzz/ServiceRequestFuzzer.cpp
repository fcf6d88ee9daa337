#include <fstream>
#include <nlohmann/json.hpp>

#include "Fuzzer.h"
#include "engine/core/codec/Hash.h"
#include "server/ServiceModule.h"
#include "server/api/ApiEndpoint.h"
#include "server/http/RequestBody.h"
#include "server/storage/SqliteDatabase.h"

namespace {

constexpr std::string_view Secret = "secret";
constexpr std::string_view AppId = "app";

// Every route of the service as its listener hands requests over, on a database of its own, with one session of the
// backend API and one account ticket that fuzzed requests may borrow to get past the checks.
struct Service {
    Service()
        : folder(MakeFolder()),
          database(folder / "service.db"),
          settings(ShippedContent, WithSettings(folder)),
          context{database, clock, settings},
          modules(ServiceModules::MakeAll(context)) {
        database.Write([&](Storage::Transaction& transaction) {
            for (const auto& module : modules) module->CreateTables(transaction);
        });
        for (const auto& module : modules) module->AddRoutes(routes);
        table = routes.Table();
        Require(!table.empty());

        const Reply started = Call("POST", "/api/StartSession", {}, Signed("AppID=" + std::string(AppId)));
        sessid = nlohmann::json::parse(started.body).at("Data").at("sessid").get<std::string>();
        const Reply login = Call("POST", "/playfab/LoginWithAndroidDeviceID", {},
                                 R"({"AndroidDeviceId":"fuzz-device","CreateAccount":true})");
        ticket = nlohmann::json::parse(login.body).at("SessionTicket").get<std::string>();
    }

    ~Service() {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    // The shipped content and settings, under a secret and an app id of the fuzzer's own.
    static const std::filesystem::path& WithSettings(const std::filesystem::path& folder) {
        std::ofstream(folder / "settings.json") << nlohmann::json{
            {"authenticationStringFormat", "#{0}:{1}!"},
            {"authenticationSecretKey", std::string(Secret)},
            {"appId", std::string(AppId)}}.dump();
        return folder;
    }

    static std::filesystem::path MakeFolder() {
        std::string name = std::filesystem::temp_directory_path() / "fuzz-service-XXXXXX";
        Require(mkdtemp(name.data()) != nullptr);
        return name;
    }

    // The form with "r" and a good "auth" after it, as the game signs its calls.
    static std::string Signed(const std::string& form) {
        const std::string nonce = "0123456789abcdef";
        return form + "&r=" + nonce + "&auth=" + Hash::Md5(Api::SignedText("#{0}:{1}!", Secret, nonce));
    }

    Reply Call(const std::string& method, const std::string& path, std::map<std::string, std::string> headers,
               std::string body, std::map<std::string, std::string> query = {}) const {
        const Routes::Handler* handler = routes.Find(method, path);
        Require(handler != nullptr);
        return (*handler)(Request{.method = method,
                                  .path = path,
                                  .headers = std::move(headers),
                                  .query = std::move(query),
                                  .body = std::move(body)});
    }

    std::filesystem::path folder;
    Storage::SqliteDatabase database;
    ServiceClock clock;
    ServiceSettings settings;
    ServiceContext context;
    std::vector<std::unique_ptr<ServiceModule>> modules;
    Routes routes;
    std::vector<Routes::Entry> table;
    std::string sessid;
    std::string ticket;
};

// Splits at the first zero byte.
std::string_view Take(std::string_view& rest) {
    const std::size_t end = rest.find('\0');
    const std::string_view part = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    return part;
}

std::map<std::string, std::string> Query(std::string_view text) {
    std::map<std::string, std::string> query;
    while (!text.empty()) {
        const std::size_t end = text.find('&');
        const std::string_view field = text.substr(0, end);
        const std::size_t equals = field.find('=');
        query.emplace(std::string(field.substr(0, equals)),
                      equals == std::string_view::npos ? std::string() : std::string(field.substr(equals + 1)));
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    }
    return query;
}

}  // namespace

// The first byte picks the route and what of the fuzzer's own credentials the request borrows; then, apart by zero
// bytes, the rest of the path (for routes that answer a whole folder), the query, the host and the body.
void Fuzz(std::string_view input) {
    static Service service;
    if (input.size() < 2) return;
    const auto route = static_cast<unsigned char>(input[0]);
    const auto borrow = static_cast<unsigned char>(input[1]);
    std::string_view rest = input.substr(2);
    const Routes::Entry& entry = service.table[route % service.table.size()];
    const std::string_view suffix = Take(rest);
    const std::string_view query = Take(rest);
    const std::string_view host = Take(rest);
    std::string body(rest);

    const bool api = entry.path.starts_with("/api/") && !entry.path.starts_with("/api/runtime/");
    if (api && (borrow & 1)) {
        // Past the signature, the session and the app id, so that each endpoint's own reading is reached.
        body += "&AppID=" + std::string(AppId) + "&sessid=" + service.sessid;
        body = Service::Signed(body);
    }
    std::map<std::string, std::string> headers{{"host", std::string(host)}};
    if (borrow & 2) headers["x-session-ticket"] = service.ticket;
    const std::string path = entry.path + (entry.prefix ? std::string(suffix) : std::string());

    // A handler answers bad input itself; one that throws is a fault, which the listener would answer with 500.
    Reply reply;
    try {
        reply = service.Call(entry.method, path, std::move(headers), std::move(body), Query(query));
    } catch (...) {
        __builtin_trap();
    }
    Require(reply.status >= 200 && reply.status < 600);
    if (api) {
        const nlohmann::json envelope = nlohmann::json::parse(reply.body);
        Require(envelope.at("Ss").is_boolean() && envelope.at("Err").is_number_integer());
        Require(envelope["Ss"] == (envelope["Err"] == 0));
    }
    if (entry.path.starts_with("/playfab/") && reply.contentType == "application/json")
        Require(nlohmann::json::parse(reply.body, nullptr, false).is_object());
}
