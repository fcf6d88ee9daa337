#include <fcntl.h>
#include <gmock/gmock.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <regex>

#include "server/support/ServiceClient.h"

namespace {

using testing::HasSubstr;

const std::filesystem::path Program = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "lurvan-server";

// The program as a child, with its standard output read line by line.
class Child {
public:
    explicit Child(std::vector<std::string> arguments) {
        int out[2];
        if (pipe(out) != 0) throw std::runtime_error("No pipe");
        _pid = fork();
        if (_pid == 0) {
            dup2(out[1], STDOUT_FILENO);
            const int null = ::open("/dev/null", O_WRONLY);
            dup2(null, STDERR_FILENO);
            std::vector<char*> argv{const_cast<char*>(Program.c_str())};
            for (std::string& argument : arguments) argv.push_back(argument.data());
            argv.push_back(nullptr);
            execv(Program.c_str(), argv.data());
            _exit(127);
        }
        ::close(out[1]);
        _out = fdopen(out[0], "r");
    }
    ~Child() {
        if (_pid > 0) Signal(SIGKILL);
        fclose(_out);
    }

    std::string Line() {
        char line[1024];
        return fgets(line, sizeof line, _out) ? line : "";
    }
    // Its exit status, or -1 when a signal ended it.
    int Signal(int signal) {
        kill(_pid, signal);
        int status = 0;
        waitpid(_pid, &status, 0);
        _pid = 0;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    pid_t _pid = 0;
    FILE* _out = nullptr;
};

TEST(ProgramTest, HelpNamesEveryOption) {
    Child child({"--help"});
    std::string help;
    for (std::string line = child.Line(); !line.empty(); line = child.Line()) help += line;
    for (const char* option : {"--data", "--listen", "--sntp", "--content", "--help"})
        EXPECT_THAT(help, HasSubstr(option));
}

TEST(ProgramTest, TellsWhereItAnswersAndStopsInOrderOnSigterm) {
    std::string folder = std::filesystem::temp_directory_path() / "service-program-XXXXXX";
    ASSERT_TRUE(mkdtemp(folder.data()));
    {
        Child child({"--data", folder, "--listen", "127.0.0.1:0", "--sntp", "0"});
        std::smatch port;
        const std::string answers = child.Line();
        ASSERT_TRUE(std::regex_search(answers, port, std::regex(R"(https://127\.0\.0\.1:(\d+))"))) << answers;
        EXPECT_THAT(child.Line(), HasSubstr("SNTP on 127.0.0.1:"));
        EXPECT_THAT(child.Line(), HasSubstr(folder + "/service-certificate.pem"));
        EXPECT_EQ((std::filesystem::status(folder + "/service-key.pem").permissions() & std::filesystem::perms::all),
                  std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);

        ServiceClient client(std::stoi(port[1]), folder + "/service-certificate.pem");
        EXPECT_EQ(client.Get("/time").status, 200);
        EXPECT_EQ(child.Signal(SIGTERM), 0);
    }
    std::filesystem::remove_all(folder);
}

}  // namespace
