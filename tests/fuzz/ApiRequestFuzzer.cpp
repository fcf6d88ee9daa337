/*
 * Sends fuzzed bodies through request decoding and then to one of two session endpoints, checking
 * the shape of each reply. The service is built once and kept, so rows stored for one input are
 * still there for later ones.
 */
#include <nlohmann/json.hpp>

#include "Fuzzer.h"
#include "engine/core/codec/Compression.h"
#include "server/ServiceModule.h"
#include "server/http/RequestBody.h"
#include "server/storage/SqliteDatabase.h"

namespace {

// The service's backend API as its listener hands requests over, on a database of its own.
struct Api {
    Api()
        : folder(MakeFolder()),
          database(folder / "service.db"),
          settings(nlohmann::json{
              {"authenticationStringFormat", "#{0}:{1}!"}, {"authenticationSecretKey", "secret"}, {"appId", "app"}}),
          context{database, clock, settings},
          modules(ServiceModules::MakeAll(context)) {
        database.Write([&](Storage::Transaction& transaction) {
            for (const auto& module : modules) module->CreateTables(transaction);
        });
        for (const auto& module : modules) module->AddRoutes(routes);
    }

    // Runs before the members are destroyed, so the files go while the database is still open. The
    // error code keeps a failed removal from throwing.
    ~Api() {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    static std::filesystem::path MakeFolder() {
        // mkdtemp writes the real name over the X characters, so the string must be mutable and is
        // returned afterwards.
        std::string name = std::filesystem::temp_directory_path() / "fuzz-api-XXXXXX";
        Require(mkdtemp(name.data()) != nullptr);
        return name;
    }

    // Members are built in this order: the database needs the folder, the context refers to the
    // three members before it, and the modules need the context.
    std::filesystem::path folder;
    Storage::SqliteDatabase database;
    ServiceClock clock;
    ServiceSettings settings;
    ServiceContext context;
    std::vector<std::unique_ptr<ServiceModule>> modules;
    Routes routes;
};

}  // namespace

// The first byte picks the endpoint and how the body is encoded; the rest is the body.
void Fuzz(std::string_view input) {
    static Api api;
    if (input.empty()) return;
    const auto choice = static_cast<unsigned char>(input[0]);
    const std::string body(input.substr(1));
    const char* encodings[] = {"", "gzip", "identity", "deflate"};
    const std::string_view encoding = encodings[choice & 3];
    // Bit 4 compresses the body properly; without it, raw bytes reach the gzip decoder as damaged
    // input. A first byte of 13 (8 + 4 + 1) means StartSession with a properly compressed body.
    const std::string sent = encoding == "gzip" && (choice & 4) ? Compression::Gzip(body) : body;

    const DecodedBody decoded = DecodeRequestBody(encoding, sent, 64 * 1024);
    if (encoding == "gzip" && (choice & 4))
        Require(body.size() > 64 * 1024 ? decoded.outcome == DecodedBody::Outcome::TooLarge : decoded.bytes == body);
    if (decoded.outcome != DecodedBody::Outcome::Read) return;

    const Routes::Handler* handler = api.routes.Find("POST", choice & 8 ? "/api/StartSession" : "/api/ValidateSession");
    Require(handler != nullptr);
    const Reply reply = (*handler)(Request{.method = "POST", .path = "/api/ValidateSession", .body = decoded.bytes});
    // Refusals also answer with 200; the envelope carries the error.
    Require(reply.status == 200);
    const nlohmann::json envelope = nlohmann::json::parse(reply.body);
    Require(envelope.at("Ss").is_boolean() && envelope.at("Err").is_number_integer() &&
            envelope.at("Data").is_object());
    Require(envelope["Ss"] == (envelope["Err"] == 0));
}
