#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "server/ServiceSettings.h"

namespace {

// An operator's settings change what they name and keep every other shipped value, however deep the object that
// holds it; a value that is no object replaces the shipped one whole.
TEST(ServiceSettingsTest, AnOperatorsObjectsMergeMemberByMemberWithTheShippedOnes) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("settings-test-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::filesystem::path content = folder / "content";
    std::filesystem::create_directories(content / "server");
    std::ofstream(content / "server" / "service.json")
        << R"({"appId": "game", "boards": {"names": ["a", "b"], "hour": 20},
        "limits": {"storage": {"userDataKeys": 64, "files": 16}, "addressWrites": {"perHour": 36000, "burst": 1200}}})";
    std::ofstream(folder / "settings.json") << R"({"boards": {"names": ["c"]},
        "limits": {"storage": {"userDataKeys": 128}, "addressWrites": {"burst": 10}}})";

    const ServiceSettings settings(content, folder);
    EXPECT_EQ(settings.Object("limits"), nlohmann::json::parse(R"({"storage": {"userDataKeys": 128, "files": 16},
        "addressWrites": {"perHour": 36000, "burst": 10}})"));
    EXPECT_EQ(settings.Text("appId"), "game");
    EXPECT_EQ(settings.Object("boards"), nlohmann::json::parse(R"({"names": ["c"], "hour": 20})"));
    std::filesystem::remove_all(folder);
}

}  // namespace
