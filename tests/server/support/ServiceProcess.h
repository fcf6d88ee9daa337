#pragma once

#include <sys/types.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

// The program lurvan-server as a child process, beside the test program, with its standard output read line by line.
class ServiceProcess {
public:
    static const std::filesystem::path Program;

    explicit ServiceProcess(std::vector<std::string> arguments);
    ServiceProcess(const ServiceProcess&) = delete;
    // Kills it if it still runs.
    ~ServiceProcess();

    // The next line it printed; empty at the end.
    std::string Line();
    // Reads its first line, where it tells its address; throws when it tells none.
    int Port();
    // Its exit status, or -1 when a signal ended it.
    int Signal(int signal);

private:
    pid_t _pid = 0;
    FILE* _out = nullptr;
};
