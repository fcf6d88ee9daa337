#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>

#include "server/ServiceModule.h"

namespace {

namespace fs = std::filesystem;

constexpr std::string_view CompanyPrefix = "/config/";
constexpr std::string_view DocumentEnding = ".json";
constexpr std::size_t LongestCompanyName = 64;

// A company's name as it may appear in a path: letters, digits, '_' and '-'. Nothing else reaches the file system.
bool IsCompanyName(std::string_view name) {
    if (name.empty() || name.size() > LongestCompanyName) return false;
    return std::ranges::all_of(name, [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    });
}

std::optional<std::string> ReadFile(const fs::path& file) {
    std::ifstream stream(file, std::ios::binary);
    if (!stream) return std::nullopt;
    std::ostringstream bytes;
    bytes << stream.rdbuf();
    return std::move(bytes).str();
}

// What the game reads as its remote configuration: each company's balance document, the parameter map and the
// patch of the SDK's settings. They are read from the content at every request, so that a designer or a test can
// swap a file while the service runs.
class ConfigModule final : public ServiceModule {
public:
    explicit ConfigModule(ServiceContext& context) : _content(context.settings.Content()) {}

    void AddRoutes(Routes& routes) override {
        routes.Add("GET", std::string(CompanyPrefix) + "*",
                   [this](const Request& request) { return CompanyDocument(request.path); });
        routes.Add("GET", "/remote-parameters", [this](const Request&) { return Parameters(); });
        routes.Add("GET", "/sdk-patch.json", [this](const Request&) {
            const std::optional<std::string> patch = ReadFile(_content / "server/sdk-patch.json");
            return patch ? Reply::Json(*patch) : Reply::Text(404, "No patch");
        });
    }

private:
    // The content's own balance documents, or the ones the build expanded beside the shipped content.
    std::optional<std::string> ReadBalance(const std::string& file) const {
        for (const fs::path& root : {_content, _content.parent_path() / "generated"})
            if (std::optional<std::string> text = ReadFile(root / "balance" / file)) return text;
        return std::nullopt;
    }

    Reply CompanyDocument(std::string_view path) const {
        std::string_view name = path.substr(CompanyPrefix.size());
        if (!name.ends_with(DocumentEnding)) return Reply::Text(404, "No such document");
        name.remove_suffix(DocumentEnding.size());
        if (!IsCompanyName(name)) return Reply::Text(404, "No such document");
        const std::optional<std::string> text = ReadBalance(std::string(name) + std::string(DocumentEnding));
        return text ? Reply::Json(*text) : Reply::Text(404, "No such document");
    }

    // Every value goes out as a string, as the game reads them: a value that the file holds as JSON is sent as its
    // text. The SDK's patch rides along under its own key unless the file sets that key itself.
    Reply Parameters() const {
        const std::optional<std::string> text = ReadFile(_content / "server/remote-parameters.json");
        nlohmann::json parameters =
            text ? nlohmann::json::parse(*text, nullptr, false, true) : nlohmann::json::object();
        if (!parameters.is_object()) return Reply::Text(500, "The remote parameters are no JSON object");
        nlohmann::json answer = nlohmann::json::object();
        for (const auto& [key, value] : parameters.items())
            answer[key] = value.is_string() ? value.get<std::string>() : value.dump();
        if (!answer.contains(PatchKey))
            if (const std::optional<std::string> patch = ReadFile(_content / "server/sdk-patch.json")) {
                const nlohmann::json parsed = nlohmann::json::parse(*patch, nullptr, false, true);
                if (!parsed.is_discarded()) answer[PatchKey] = parsed.dump();
            }
        return Reply::Json(answer.dump());
    }

    static constexpr const char* PatchKey = "CORE_CONFIG_DIFF";

    fs::path _content;
};

const ServiceModules::Registration registration("config", [](ServiceContext& context) {
    return std::make_unique<ConfigModule>(context);
});

}  // namespace
