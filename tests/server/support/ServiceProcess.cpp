/*
 * Starts the server program with its standard output on a pipe and its error output discarded. A
 * test reads Port first, since that takes the first line, then further lines, and ends the child
 * with Signal; the destructor kills a child that was not ended so.
 */
#include "server/support/ServiceProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <regex>
#include <stdexcept>

const std::filesystem::path ServiceProcess::Program =
    std::filesystem::read_symlink("/proc/self/exe").parent_path() / "lurvan-server";

ServiceProcess::ServiceProcess(std::vector<std::string> arguments) {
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
        // Reached only when execv fails. _exit leaves without running the exit handlers or
        // flushing the buffers copied from the test program.
        _exit(127);
    }
    ::close(out[1]);
    _out = fdopen(out[0], "r");
}

ServiceProcess::~ServiceProcess() {
    if (_pid > 0) Signal(SIGKILL);
    fclose(_out);
}

std::string ServiceProcess::Line() {
    char line[1024];
    // The line keeps its newline, and one longer than 1023 characters comes in pieces.
    return fgets(line, sizeof line, _out) ? line : "";
}

int ServiceProcess::Port() {
    const std::string line = Line();
    std::smatch port;
    if (!std::regex_search(line, port, std::regex(R"(https://127\.0\.0\.1:(\d+))")))
        throw std::runtime_error("The service told no address: " + line);
    return std::stoi(port[1]);
}

// Sends the signal and blocks until the child has ended. Call it once at most: it sets _pid to 0,
// which tells the destructor that nothing is left to kill, and kill with 0 addresses the caller's
// own process group.
int ServiceProcess::Signal(int signal) {
    kill(_pid, signal);
    int status = 0;
    waitpid(_pid, &status, 0);
    _pid = 0;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
