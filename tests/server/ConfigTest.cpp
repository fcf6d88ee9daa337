/*
 * Checks how the service hands out its configuration: balance documents, remote parameters and the
 * SDK patch. Some tests read the shipped content, others point the service at a folder of their
 * own and write files into it while it runs. The last test expects the start itself to fail when
 * the folder lacks the settings.
 */
#include <gmock/gmock.h>

#include <fstream>

#include "server/support/ServiceFixture.h"

namespace {

using nlohmann::json;

class ConfigTest : public ServiceFixture {
protected:
    // Serves from a content folder of the test's own, with only what a test writes into it.
    void UseOwnContent() {
        // Lies inside the fixture's own folder, so the shipped content is copied from and never
        // written to.
        _content = Folder() / "content";
        std::filesystem::create_directories(_content);
        std::filesystem::copy(Service::ShippedContent() / "server", _content / "server");
        // Both files came along with the copied settings. They go so that a test starts without
        // them and can see the answers for missing files.
        for (const char* own : {"server/remote-parameters.json", "server/sdk-patch.json"})
            std::filesystem::remove(_content / own);
        // Must be set before Restart, so that the service comes up with the new folder.
        _options.content = _content;
        Restart();
    }

    void Write(const std::string& path, const std::string& text) {
        // An ofstream creates no folders, and balance, for one, doesn't exist in the copied
        // content. The temporary stream closes at the end of the next statement, so the text is in
        // the file before a request follows.
        std::filesystem::create_directories((_content / path).parent_path());
        std::ofstream(_content / path) << text;
    }

    json Parameters() {
        const ServiceClient::Answer answer = Client().Get("/remote-parameters");
        EXPECT_EQ(answer.status, 200);
        // With exceptions off, a body that isn't JSON gives a discarded value, which the callers'
        // checks then report.
        return json::parse(answer.body, nullptr, false);
    }

    std::filesystem::path _content;
};

TEST_F(ConfigTest, ShippedContentServesTheBuiltBalanceAndAParameterMapOfStrings) {
    const ServiceClient::Answer document = Client().Get("/config/MainComp.json");
    ASSERT_EQ(document.status, 200);
    EXPECT_EQ(json::parse(document.body).at("config_version"), "1.0");

    const json parameters = Parameters();
    ASSERT_TRUE(parameters.is_object());
    for (const auto& [key, value] : parameters.items()) EXPECT_TRUE(value.is_string()) << key;
    EXPECT_EQ(parameters.at("ACTUAL_VERSION_ON_APPSTORE"), "1.0.0");
    // The parameter is a string that itself holds JSON. Parsing both sides compares the content
    // without regard to spacing or key order.
    EXPECT_EQ(json::parse(parameters.at("CORE_CONFIG_DIFF").get<std::string>()),
              json::parse(Client().Get("/sdk-patch.json").body));
}

TEST_F(ConfigTest, OnlyCompanyNamesReachTheContent) {
    // Steps to the parent folder, plain and percent-encoded, then a subfolder, an empty name, a
    // missing extension, a space and an unknown name. The body is checked as well as the status,
    // since an error answer could also carry settings.
    for (const char* path : {"/config/../server/service.json", "/config/..%2Fserver%2Fservice.json",
                             "/config/%2e%2e/server/service.json", "/config/server/service.json", "/config/.json",
                             "/config/MainComp", "/config/Main%20Comp.json", "/config/NoSuchComp.json"}) {
        const ServiceClient::Answer answer = Client().Get(path);
        EXPECT_NE(answer.status, 200) << path;
        EXPECT_THAT(answer.body, testing::Not(testing::HasSubstr("authenticationSecretKey"))) << path;
    }
}

TEST_F(ConfigTest, ASwappedFolderIsReadAtEveryRequest) {
    UseOwnContent();
    EXPECT_EQ(Client().Get("/config/MainComp.json").status, 404);
    // A missing parameter file, with no patch beside it, gives an empty map, not an error.
    EXPECT_EQ(Parameters(), json::object());
    EXPECT_EQ(Client().Get("/sdk-patch.json").status, 404);

    Write("balance/MainComp.json", R"({"config_version":"2.1.0"})");
    Write("server/remote-parameters.json", R"({"UPDATE_POLICY": "FORCED", "TESTS": {"LuckyWheel": [0, 1]}, "N": 3})");
    Write("server/sdk-patch.json", R"({"core_time": {"startupRetryAttempts": 5}})");
    // No restart comes between the writing and this request: the new files must show at once.
    EXPECT_EQ(json::parse(Client().Get("/config/MainComp.json").body).at("config_version"), "2.1.0");
    const json parameters = Parameters();
    EXPECT_EQ(parameters.at("UPDATE_POLICY"), "FORCED");
    EXPECT_EQ(json::parse(parameters.at("TESTS").get<std::string>()), json::parse(R"({"LuckyWheel": [0, 1]})"));
    // Values that aren't strings arrive as their JSON text: 3 becomes "3".
    EXPECT_EQ(parameters.at("N"), "3");
    EXPECT_EQ(json::parse(parameters.at("CORE_CONFIG_DIFF").get<std::string>())["core_time"]["startupRetryAttempts"],
              5);

    // Valid JSON, but a list where a map of parameters is needed.
    Write("server/remote-parameters.json", "[1, 2]");
    EXPECT_EQ(Client().Get("/remote-parameters").status, 500);
}

// A service started from the wrong place, or with a --content that is no content folder, must say so rather than
// miss the first setting that it looks for.
TEST_F(ConfigTest, AContentFolderWithoutTheServicesSettingsIsNamedAtTheStart) {
    _options.content = Folder() / "elsewhere";
    // The folder exists and is empty, so it is the missing settings file, not a missing folder,
    // that stops the start.
    std::filesystem::create_directories(_options.content);
    try {
        Restart();
        ADD_FAILURE() << "it started without its settings";
    } catch (const std::runtime_error& error) {
        EXPECT_THAT(error.what(), testing::HasSubstr((_options.content / "server/service.json").string()));
    }
}

}  // namespace
