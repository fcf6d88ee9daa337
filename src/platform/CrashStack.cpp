#include "platform/CrashStack.h"

#include <cxxabi.h>
#include <elfutils/libdwfl.h>
#include <execinfo.h>
#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <csignal>
#include <cstring>
#include <exception>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"

namespace {

constexpr std::array FatalSignals{SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL};

struct Installed {
    std::string reportPath;
    std::terminate_handler previousTerminate = nullptr;
    std::array<struct sigaction, FatalSignals.size()> previous{};
    bool active = false;
};

Installed& State() {
    // Lives past the engine: a crash can come during its shutdown.
    static Installed installed;
    return installed;
}

std::atomic_flag written = ATOMIC_FLAG_INIT;
// The handlers run on a stack of their own, so that running out of stack can be reported too.
alignas(16) std::array<char, 256 * 1024> signalStack;

std::string Demangled(const char* name) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(name, nullptr, nullptr, &status);
    std::string text = status == 0 && demangled ? demangled : name;
    std::free(demangled);
    return text;
}

// Function, file and line of each address, through the debugging information of the loaded modules.
std::string Symbolize(void* const* addresses, int count) {
    static const Dwfl_Callbacks callbacks{.find_elf = dwfl_linux_proc_find_elf,
                                          .find_debuginfo = dwfl_standard_find_debuginfo};
    Dwfl* dwfl = dwfl_begin(&callbacks);
    if (dwfl) {
        dwfl_report_begin(dwfl);
        dwfl_linux_proc_report(dwfl, getpid());
        dwfl_report_end(dwfl, nullptr, nullptr);
    }
    std::ostringstream text;
    for (int frame = 0; frame < count; ++frame) {
        // A return address points after its call; the call's own line is one byte back.
        const auto address = reinterpret_cast<Dwarf_Addr>(addresses[frame]) - (frame > 0 ? 1 : 0);
        text << "#" << frame << " 0x" << std::hex << address << std::dec;
        Dwfl_Module* module = dwfl ? dwfl_addrmodule(dwfl, address) : nullptr;
        const char* name = module ? dwfl_module_addrname(module, address) : nullptr;
        text << " " << (name ? Demangled(name) : "??");
        if (Dwfl_Line* line = module ? dwfl_module_getsrc(module, address) : nullptr) {
            int lineNumber = 0;
            if (const char* file = dwfl_lineinfo(line, nullptr, &lineNumber, nullptr, nullptr, nullptr))
                text << " at " << file << ":" << lineNumber;
        } else if (module) {
            const char* moduleName =
                dwfl_module_info(module, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
            if (moduleName) text << " in " << moduleName;
        }
        text << "\n";
    }
    if (dwfl) dwfl_end(dwfl);
    return text.str();
}

void WriteReport(const std::string& reason, int skip) {
    if (written.test_and_set()) return;
    const std::string& path = State().reportPath;
    if (path.empty()) return;
    std::array<void*, 96> addresses{};
    const int count = backtrace(addresses.data(), static_cast<int>(addresses.size()));
    const int kept = std::max(0, count - skip);
    const std::string report = reason + "\n" + Symbolize(addresses.data() + (count - kept), kept);
    const int file = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (file < 0) return;
    for (std::size_t done = 0; done < report.size();) {
        const ssize_t step = write(file, report.data() + done, report.size() - done);
        if (step <= 0) break;
        done += static_cast<std::size_t>(step);
    }
    close(file);
    const std::string notice = "The game crashed; its stack is in " + path + "\n";
    std::ignore = write(STDERR_FILENO, notice.data(), notice.size());
}

void OnSignal(int signal, siginfo_t* info, void*) {
    WriteReport(std::string("Fatal signal ") + std::to_string(signal) + " (" + strsignal(signal) + ")" +
                    (info && (signal == SIGSEGV || signal == SIGBUS)
                         ? " at address " + std::to_string(reinterpret_cast<std::uintptr_t>(info->si_addr))
                         : ""),
                2);
    // The handler was reset on entry: raising again ends the process as the signal would have.
    std::raise(signal);
}

void OnTerminate() {
    std::string reason = "Unhandled exception";
    if (const std::exception_ptr error = std::current_exception()) {
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& exception) {
            reason += std::string(" ") + Demangled(typeid(exception).name()) + ": " + exception.what();
        } catch (...) {
            reason += " of an unknown type";
        }
    }
    WriteReport(reason, 1);
    std::abort();
}

}  // namespace

void CrashStack::Install(const std::filesystem::path& folder) {
    EngineLog::SetStackDescriber([] { return Describe(2); });
    Installed& state = State();
    state.reportPath = (folder / ReportName).string();
    written.clear();
    if (state.active) return;
    state.active = true;
    stack_t stack{};
    stack.ss_sp = signalStack.data();
    stack.ss_size = signalStack.size();
    sigaltstack(&stack, nullptr);
    struct sigaction action{};
    action.sa_sigaction = OnSignal;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    for (std::size_t i = 0; i < FatalSignals.size(); ++i) sigaction(FatalSignals[i], &action, &state.previous[i]);
    state.previousTerminate = std::set_terminate(OnTerminate);
}

void CrashStack::Uninstall() {
    Installed& state = State();
    if (!state.active) return;
    for (std::size_t i = 0; i < FatalSignals.size(); ++i) sigaction(FatalSignals[i], &state.previous[i], nullptr);
    std::set_terminate(state.previousTerminate);
    state.active = false;
    state.reportPath.clear();
}

std::string CrashStack::Describe(int skip) {
    std::array<void*, 96> addresses{};
    const int count = backtrace(addresses.data(), static_cast<int>(addresses.size()));
    const int first = std::min(count, skip + 1);
    return Symbolize(addresses.data() + first, count - first);
}

std::optional<std::string> CrashStack::TakeReport(const std::filesystem::path& folder) {
    const std::filesystem::path path = folder / ReportName;
    std::ifstream file(path);
    if (!file) return std::nullopt;
    std::ostringstream text;
    text << file.rdbuf();
    file.close();
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
    return text.str();
}
