/*
 * Starts the service program as a child process, reads the lines it prints and checks the status
 * it ends with. Each test that serves gives the child a fresh temporary folder for its data, and
 * an inner block destroys the child before that folder is removed. Output is read strictly in
 * order, since each call to Line takes the next line.
 */
#include <gmock/gmock.h>
#include <signal.h>

#include <filesystem>
#include <regex>

#include "server/support/ServiceClient.h"
#include "server/support/ServiceProcess.h"

namespace {

using testing::HasSubstr;

using Child = ServiceProcess;

TEST(ProgramTest, HelpNamesEveryOption) {
    Child child({"--help"});
    std::string help;
    for (std::string line = child.Line(); !line.empty(); line = child.Line()) help += line;
    for (const char* option : {"--data", "--database", "--listen", "--sntp", "--content", "--help"})
        EXPECT_THAT(help, HasSubstr(option));
}

TEST(ProgramTest, TellsWhereItAnswersAndStopsInOrderOnSigterm) {
    std::string folder = std::filesystem::temp_directory_path() / "service-program-XXXXXX";
    ASSERT_TRUE(mkdtemp(folder.data()));
    {
        Child child({"--data", folder, "--listen", "127.0.0.1:0", "--sntp", "0"});
        std::smatch port;
        // Kept in a named string because the match holds iterators into it, and port[1] is still
        // read further down.
        const std::string answers = child.Line();
        ASSERT_TRUE(std::regex_search(answers, port, std::regex(R"(https://127\.0\.0\.1:(\d+))"))) << answers;
        EXPECT_THAT(child.Line(), HasSubstr("SNTP on 127.0.0.1:"));
        EXPECT_THAT(child.Line(), HasSubstr(folder + "/service-certificate.pem"));
        // The mask leaves the nine permission bits, which must come to 0600.
        EXPECT_EQ((std::filesystem::status(folder + "/service-key.pem").permissions() & std::filesystem::perms::all),
                  std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);

        ServiceClient client(std::stoi(port[1]), folder + "/service-certificate.pem");
        EXPECT_EQ(client.Get("/time").status, 200);
        EXPECT_EQ(child.Signal(SIGTERM), 0);
    }
    std::filesystem::remove_all(folder);
}

// Games reach a standalone service by its port. A second one started on a port that the first holds must say so and
// end: sharing the port, each would take some of the games' connections to a database of its own.
TEST(ProgramTest, ASecondServiceOnAPortInUseEndsInsteadOfSharingIt) {
    std::string first = std::filesystem::temp_directory_path() / "service-program-XXXXXX";
    // Copied before mkdtemp overwrites the X's in place; a copy made later would have no pattern
    // left to fill.
    std::string second = first;
    ASSERT_TRUE(mkdtemp(first.data()));
    ASSERT_TRUE(mkdtemp(second.data()));
    {
        Child serving({"--data", first, "--listen", "127.0.0.1:0"});
        const int port = serving.Port();
        Child late({"--data", second, "--listen", "127.0.0.1:" + std::to_string(port)});
        const std::string told = late.Line();
        EXPECT_THAT(told, testing::IsEmpty()) << "it told an address of its own";
        // Signal 0 delivers nothing, so the status is the one the program ended with by itself;
        // one that did print an address would run on, hence SIGKILL.
        EXPECT_EQ(late.Signal(told.empty() ? 0 : SIGKILL), EXIT_FAILURE);
        EXPECT_EQ(serving.Signal(SIGTERM), 0);
    }
    std::filesystem::remove_all(first);
    std::filesystem::remove_all(second);
}

}  // namespace
