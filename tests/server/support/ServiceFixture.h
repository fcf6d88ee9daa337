#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "server/Service.h"
#include "server/support/ServiceClient.h"
#include "server/support/TestStorage.h"

// A real service on a free loopback port, over a fresh data folder and a fresh database (the folder's file, or a
// schema of the test cluster: see TestStorage), for each test.
class ServiceFixture : public testing::Test {
protected:
    using Fields = std::vector<std::pair<std::string, std::string>>;

    ServiceFixture();
    ~ServiceFixture() override;

    // Stops the service and starts it again over the same folder.
    void Restart();
    ServiceClient& Client() { return *_client; }
    Service& TheService() { return *_service; }
    const std::filesystem::path& Folder() const { return _folder; }
    // The service's database, opened beside it.
    std::unique_ptr<Storage::Database> OpenDatabase() const;
    // Where the service keeps its data, as `lurvan-server report` takes it: the folder or the database's address.
    std::string Where() const;

    // The fields, then "r" and a valid "auth" for it.
    static std::string Signed(const Fields& fields, const std::string& nonce = "0123456789abcdef");
    static std::string Encode(const Fields& fields);
    // The envelope of an /api call; null when the answer was none.
    nlohmann::json Api(const std::string& name, const std::string& body);
    std::string StartSession();

    // A call of the account service: its status and its JSON (null when it was none).
    struct PlayFabAnswer {
        int status = 0;
        nlohmann::json body;
    };
    PlayFabAnswer PlayFab(const std::string& operation, const nlohmann::json& body, const std::string& ticket = {});
    // A new account on that device: the ticket of its login and its id.
    std::pair<std::string, std::string> LoginDevice(const std::string& device);
    // Writes the data folder's settings.json; they take effect at the next Restart.
    void SetSettings(const nlohmann::json& settings);
    // The shipped setting of that name.
    static nlohmann::json ShippedSetting(const std::string& key);
    // The game's side of a referral code: the id less its first two characters, enciphered.
    static std::string ReferralCodeOf(const std::string& account);
    // The user data "ReferralCodes" of the ticket's account, empty when it has none.
    std::string Referrals(const std::string& ticket);

    Service::Options _options;

private:
    TestStorage::Place _storage = TestStorage::Fresh();
    std::filesystem::path _folder;
    std::unique_ptr<Service> _service;
    std::unique_ptr<ServiceClient> _client;
};
