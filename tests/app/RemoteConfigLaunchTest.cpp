#include <gmock/gmock.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "config/RemoteConfigSettings.h"
#include "economy/company/AssemblyCompanySettings.h"
#include "server/Service.h"
#include "support/game/LaunchFixture.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The game against a service of its own whose content a test writes: the shipped settings, and the main company's
// balance as the test changes it.
class RemoteConfigLaunchTest : public LaunchFixture {
protected:
    RemoteConfigLaunchTest() : _folder(options.profile.string() + "-service") {
        fs::create_directories(_folder / "content/balance");
        fs::copy(Service::ShippedContent() / "server", _folder / "content/server");
        std::ifstream shipped(Service::ShippedContent().parent_path() / "generated/balance/MainComp.json");
        _balance = json::parse(shipped);
    }
    ~RemoteConfigLaunchTest() override {
        game.reset();
        _service.reset();
        fs::remove_all(_folder);
    }

    void Serve(const std::string& version, double startingCash, const std::string& code) {
        json document = _balance;
        document["config_version"] = version;
        document["startingCash"][0] = startingCash;
        document["config_code"] = code;
        std::ofstream(_folder / "content/balance/MainComp.json") << document.dump();
        if (_service) return;
        _service =
            std::make_unique<Service>(Service::Options{.dataFolder = _folder / "data", .content = _folder / "content"});
        _service->Start();
        options.service = {"--server", _service->BaseUrl(), "--trust", _service->CertificateFile().string()};
    }

    static std::string AppliedCode() { return AssemblyCompanySettings::Of("MainComp").RemoteConfig->ConfigCode; }

    fs::path _folder;
    json _balance;
    std::unique_ptr<Service> _service;
};

TEST_F(RemoteConfigLaunchTest, AServedDocumentOfTheExpectedVersionIsAppliedAndCachedForARunWithoutTheService) {
    Serve("1.0.0", 1234, "Q");
    LaunchToReady();
    EXPECT_EQ(State()["cash"], 1234);
    EXPECT_EQ(AppliedCode(), "Q");
    game->Quit();

    _service.reset();
    LaunchToReady();
    EXPECT_EQ(AppliedCode(), "Q");
}

TEST_F(RemoteConfigLaunchTest, ADocumentOfAnotherVersionChangesNothing) {
    Serve("1.0.1", 1234, "Q");
    LaunchToReady();
    EXPECT_EQ(State()["cash"], _balance["startingCash"][0]);
    EXPECT_EQ(AppliedCode(), _balance["config_code"].get<std::string>());
}

TEST_F(RemoteConfigLaunchTest, OfflineTheBundledDocumentGivesWhatTheShippedServiceServes) {
    LaunchToReady();
    const json served = State()["cash"];
    game.reset();
    fs::remove_all(options.profile);
    options.service = {"--offline"};
    LaunchToReady();
    EXPECT_EQ(State()["cash"], served);
}

}  // namespace
