/*
 * Runs a real service for each test and speaks to it as its clients do. The constructor makes the
 * folder and options and then starts the service through Restart, which tests may call again to
 * apply changed options or settings. Form calls pass from Signed through Encode and Escape to Api,
 * and account calls go through PlayFab as JSON; both use the client that Restart last built.
 */
#include "server/support/ServiceFixture.h"

#include <cstdlib>
#include <fstream>

#include "engine/core/codec/Hash.h"
#include "server/ServiceSettings.h"
#include "server/api/ApiEndpoint.h"

namespace {

// Percent-encodes every byte other than letters, digits and the four marks, so a space (0x20)
// becomes "%20" and a UTF-8 character becomes one escape for each of its bytes.
std::string Escape(const std::string& text) {
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string escaped;
    for (const char c : text) {
        // The cast matters for bytes above 127: as negative chars they would be invalid for
        // isalnum and would index outside the digits.
        const auto byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte) || c == '-' || c == '_' || c == '.' || c == '~') {
            escaped += c;
        } else {
            escaped += '%';
            escaped += digits[byte >> 4];
            escaped += digits[byte & 15];
        }
    }
    return escaped;
}

}  // namespace

ServiceFixture::ServiceFixture() {
    std::string name = std::filesystem::temp_directory_path() / "service-test-XXXXXX";
    // mkdtemp replaces the six X's within the string itself, so name holds the real path
    // afterwards.
    if (!mkdtemp(name.data())) throw std::runtime_error("No temporary folder");
    _folder = name;
    _options = {
        .dataFolder = _folder, .database = _storage.Address(), .content = Service::ShippedContent(), .timePort = 0};
    _options.limits.ioTimeout = std::chrono::seconds(1);
    _options.limits.bodyBytes = 64 * 1024;
    Restart();
}

ServiceFixture::~ServiceFixture() {
    // The client goes before the service, and both before the folder they use. The storage place
    // is a member and outlives this body, so a schema is dropped only after the service has been
    // destroyed.
    _client.reset();
    _service.reset();
    std::filesystem::remove_all(_folder);
}

std::unique_ptr<Storage::Database> ServiceFixture::OpenDatabase() const {
    return Storage::Open(_options.database, _folder);
}

std::string ServiceFixture::Where() const { return _options.database.empty() ? _folder.string() : _options.database; }

void ServiceFixture::Restart() {
    _client.reset();
    // The old service is destroyed before the new one is built over the same data. The client is
    // then made afresh, since the port and certificate are asked of the new service.
    _service.reset();
    _service = std::make_unique<Service>(_options);
    _service->Start();
    _client = std::make_unique<ServiceClient>(_service->Port(), _service->CertificateFile());
}

std::string ServiceFixture::Encode(const Fields& fields) {
    std::string text;
    for (const auto& [name, value] : fields) text += (text.empty() ? "" : "&") + Escape(name) + "=" + Escape(value);
    return text;
}

std::string ServiceFixture::Signed(const Fields& fields, const std::string& nonce) {
    const ServiceSettings settings(Service::ShippedContent(), {});
    Fields all = fields;
    // The nonce sent as "r" must be the one hashed into "auth". Both are appended after the
    // caller's fields, whose order is kept.
    all.emplace_back("r", nonce);
    all.emplace_back("auth", Hash::Md5(Api::SignedText(settings.Text("authenticationStringFormat"),
                                                       settings.Text("authenticationSecretKey"), nonce)));
    return Encode(all);
}

nlohmann::json ServiceFixture::Api(const std::string& name, const std::string& body) {
    const ServiceClient::Answer answer = Client().Post("/api/" + name, body);
    // Any status but 200 gives null, so a test that expects a refusal can compare with null; a 200
    // whose body is no JSON throws from the parser.
    if (answer.status != 200) return nullptr;
    EXPECT_EQ(answer.contentType, "application/json");
    return nlohmann::json::parse(answer.body);
}

std::string ServiceFixture::StartSession() {
    const nlohmann::json envelope = Api("StartSession", Signed({}));
    return envelope.at("Data").at("sessid").get<std::string>();
}

ServiceFixture::PlayFabAnswer ServiceFixture::PlayFab(const std::string& operation, const nlohmann::json& body,
                                                      const std::string& ticket) {
    std::map<std::string, std::string> headers;
    if (!ticket.empty()) headers["X-Session-Ticket"] = ticket;
    const ServiceClient::Answer answer =
        Client().Post("/playfab/" + operation, body.dump(), "application/json", headers);
    // Parsing with exceptions off gives a discarded value for a body that is no JSON, so the
    // status still reaches the test.
    return {answer.status, nlohmann::json::parse(answer.body, nullptr, false)};
}

std::pair<std::string, std::string> ServiceFixture::LoginDevice(const std::string& device) {
    const PlayFabAnswer login =
        PlayFab("LoginWithAndroidDeviceID", {{"AndroidDeviceId", device}, {"CreateAccount", true}});
    EXPECT_EQ(login.status, 200) << login.body;
    return {login.body.value("SessionTicket", ""), login.body.value("PlayFabId", "")};
}

void ServiceFixture::SetSettings(const nlohmann::json& settings) {
    // The temporary stream is destroyed at the end of the statement, so the file is written and
    // closed before this returns.
    std::ofstream(_folder / "settings.json") << settings.dump();
}

nlohmann::json ServiceFixture::ShippedSetting(const std::string& key) {
    std::ifstream file(Service::ShippedContent() / "server/service.json");
    return nlohmann::json::parse(file).at(key);
}

// Shifts each capital letter by the next key letter, wrapping after Z: with key letter D (3), C
// becomes F, and Y becomes B because (24 + 3) % 26 is 1. Other characters are copied and use up no
// key letter. An id shorter than two characters makes substr throw.
std::string ServiceFixture::ReferralCodeOf(const std::string& account) {
    const std::string key = ShippedSetting("referrals")["cipherKey"];
    std::string code;
    std::size_t letters = 0;
    for (const char c : account.substr(2)) {
        if (c < 'A' || c > 'Z') {
            code += c;
            continue;
        }
        code += static_cast<char>('A' + (c - 'A' + key[letters++ % key.size()] - 'A') % 26);
    }
    return code;
}

std::string ServiceFixture::Referrals(const std::string& ticket) {
    const nlohmann::json data = PlayFab("GetUserData", {{"Keys", {"ReferralCodes"}}}, ticket).body["Data"];
    return data.contains("ReferralCodes") ? data["ReferralCodes"]["Value"].get<std::string>() : "";
}
