#include "platform/CrashStack.h"

#include <cxxabi.h>
#include <elfutils/libdwfl.h>
#include <execinfo.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <exception>
#include <fstream>
#include <sstream>
#include <vector>

#include "engine/core/Log.h"

namespace {

constexpr std::array FatalSignals{SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL};
// The handler may not ask the C library for a signal's name: it may allocate.
constexpr std::array<const char*, FatalSignals.size()> FatalSignalNames{
    "Segmentation fault", "Aborted", "Bus error", "Floating point exception", "Illegal instruction"};

// Where the raw report's sections begin; the addresses are hexadecimal, one a line, the modules as the kernel lists
// the process's mappings.
constexpr std::string_view FramesHeading = "frames:\n";
constexpr std::string_view ModulesHeading = "modules:\n";

struct Installed {
    // Kept as plain arrays: the handler reads them and may not touch anything that allocates.
    std::array<char, 4096> pendingPath{};
    std::array<char, 4096> reportPath{};
    int pending = -1;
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

bool CopyPath(const std::filesystem::path& path, std::array<char, 4096>& into) {
    const std::string text = path.string();
    if (text.size() >= into.size()) return false;
    std::memcpy(into.data(), text.c_str(), text.size() + 1);
    return true;
}

// Writes with nothing but write(2), as a signal handler must.
class RawWriter {
public:
    explicit RawWriter(int file) : _file(file) {}

    void Text(std::string_view text) const {
        for (std::size_t done = 0; done < text.size();) {
            const ssize_t step = write(_file, text.data() + done, text.size() - done);
            if (step <= 0) return;
            done += static_cast<std::size_t>(step);
        }
    }
    void Number(std::uintptr_t value, int base) const {
        std::array<char, 24> digits{};
        const auto end = std::to_chars(digits.begin(), digits.end(), value, base).ptr;
        if (base == 16) Text("0x");
        Text({digits.data(), static_cast<std::size_t>(end - digits.data())});
    }
    // Copies a file as it stands, through a buffer on the stack.
    void Copy(const char* path) const {
        const int source = open(path, O_RDONLY | O_CLOEXEC);
        if (source < 0) return;
        std::array<char, 4096> buffer{};
        for (ssize_t got = 0; (got = read(source, buffer.data(), buffer.size())) > 0;)
            Text({buffer.data(), static_cast<std::size_t>(got)});
        close(source);
    }

private:
    int _file;
};

// The crash's part of the report: the reason, the raw frames below those skipped and the module map that places them.
void WriteReport(std::string_view reason, std::string_view detail, std::uintptr_t address, int skip) {
    if (written.test_and_set()) return;
    Installed& state = State();
    if (state.pending < 0) return;
    const RawWriter report(state.pending);
    report.Text(reason);
    report.Text(detail);
    if (!detail.empty()) report.Number(address, 16);
    report.Text("\n");
    report.Text(FramesHeading);
    std::array<void*, 96> addresses{};
    const int count = backtrace(addresses.data(), static_cast<int>(addresses.size()));
    for (int frame = std::min(skip, count); frame < count; ++frame) {
        report.Number(reinterpret_cast<std::uintptr_t>(addresses[frame]), 16);
        report.Text("\n");
    }
    report.Text(ModulesHeading);
    report.Copy("/proc/self/maps");
    close(state.pending);
    state.pending = -1;
    rename(state.pendingPath.data(), state.reportPath.data());
    const RawWriter console(STDERR_FILENO);
    console.Text("The game crashed; its stack is in ");
    console.Text(state.reportPath.data());
    console.Text("\n");
}

void OnSignal(int signal, siginfo_t* info, void*) {
    const int saved = errno;
    std::string_view name = "Fatal signal";
    for (std::size_t i = 0; i < FatalSignals.size(); ++i)
        if (FatalSignals[i] == signal) name = FatalSignalNames[i];
    std::array<char, 96> reason{};
    // "Fatal signal N (name)", put together without formatting functions.
    std::size_t length = 0;
    const auto append = [&](std::string_view text) {
        const std::size_t room = std::min(text.size(), reason.size() - length);
        std::memcpy(reason.data() + length, text.data(), room);
        length += room;
    };
    append("Fatal signal ");
    std::array<char, 12> digits{};
    append({digits.data(),
            static_cast<std::size_t>(std::to_chars(digits.begin(), digits.end(), signal).ptr - digits.data())});
    append(" (");
    append(name);
    append(")");
    const bool atAddress = info && (signal == SIGSEGV || signal == SIGBUS);
    WriteReport({reason.data(), length}, atAddress ? " at address " : "",
                atAddress ? reinterpret_cast<std::uintptr_t>(info->si_addr) : 0, 2);
    errno = saved;
    // The handler was reset on entry: raising again ends the process as the signal would have.
    raise(signal);
}

std::string Demangled(const char* name) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(name, nullptr, nullptr, &status);
    std::string text = status == 0 && demangled ? demangled : name;
    std::free(demangled);
    return text;
}

void OnTerminate() {
    // No signal here: the reason may be put together as usual.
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
    // The message's own line breaks would end the reason early.
    std::ranges::replace(reason, '\n', ' ');
    WriteReport(reason, "", 0, 1);
    std::abort();
}

const Dwfl_Callbacks SymbolCallbacks{.find_elf = dwfl_linux_proc_find_elf,
                                     .find_debuginfo = dwfl_standard_find_debuginfo};

// The modules of this process, as they are loaded now.
Dwfl* LiveModules() {
    Dwfl* dwfl = dwfl_begin(&SymbolCallbacks);
    if (!dwfl) return nullptr;
    dwfl_report_begin(dwfl);
    dwfl_linux_proc_report(dwfl, getpid());
    dwfl_report_end(dwfl, nullptr, nullptr);
    return dwfl;
}

// The modules of a process that is gone, at the places its module map gives, read from their files on disk.
Dwfl* RecordedModules(std::string maps) {
    Dwfl* dwfl = dwfl_begin(&SymbolCallbacks);
    if (!dwfl) return nullptr;
    FILE* file = fmemopen(maps.data(), maps.size(), "r");
    if (!file) return dwfl;
    dwfl_report_begin(dwfl);
    dwfl_linux_proc_maps_report(dwfl, file);
    dwfl_report_end(dwfl, nullptr, nullptr);
    std::fclose(file);
    return dwfl;
}

// Function, file and line of each address, through the modules' debugging information.
std::string Symbolize(Dwfl* dwfl, const std::vector<std::uintptr_t>& addresses) {
    std::ostringstream text;
    for (std::size_t frame = 0; frame < addresses.size(); ++frame) {
        // A return address points after its call; the call's own line is one byte back.
        const Dwarf_Addr address = addresses[frame] - (frame > 0 ? 1 : 0);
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

// The raw report with its frames named; a report without the raw sections is handed on as it stands.
std::string Resolved(const std::string& raw) {
    const std::size_t frames = raw.find(FramesHeading);
    const std::size_t modules = raw.find(ModulesHeading, frames == std::string::npos ? 0 : frames);
    if (frames == std::string::npos || modules == std::string::npos) return raw;
    std::vector<std::uintptr_t> addresses;
    std::istringstream lines(raw.substr(frames + FramesHeading.size(), modules - frames - FramesHeading.size()));
    for (std::string line; std::getline(lines, line);) {
        std::uintptr_t address = 0;
        const std::string_view digits = std::string_view(line).substr(line.starts_with("0x") ? 2 : 0);
        if (std::from_chars(digits.data(), digits.data() + digits.size(), address, 16).ec == std::errc{})
            addresses.push_back(address);
    }
    return raw.substr(0, frames) + Symbolize(RecordedModules(raw.substr(modules + ModulesHeading.size())), addresses);
}

}  // namespace

void CrashStack::Install(const std::filesystem::path& folder) {
    EngineLog::SetStackDescriber([] { return Describe(2); });
    Installed& state = State();
    if (state.pending >= 0) close(state.pending);
    state.pending = -1;
    if (CopyPath(folder / PendingName, state.pendingPath) && CopyPath(folder / ReportName, state.reportPath))
        state.pending = open(state.pendingPath.data(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    written.clear();
    if (state.active) return;
    state.active = true;
    // The first backtrace loads the unwinder, which allocates; better here than in a crash.
    std::array<void*, 4> warmUp{};
    backtrace(warmUp.data(), static_cast<int>(warmUp.size()));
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
    if (state.pending >= 0) {
        close(state.pending);
        unlink(state.pendingPath.data());
    }
    state.pending = -1;
}

std::string CrashStack::Describe(int skip) {
    std::array<void*, 96> frames{};
    const int count = backtrace(frames.data(), static_cast<int>(frames.size()));
    std::vector<std::uintptr_t> addresses;
    for (int frame = std::min(count, skip + 1); frame < count; ++frame)
        addresses.push_back(reinterpret_cast<std::uintptr_t>(frames[frame]));
    return Symbolize(LiveModules(), addresses);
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
    return Resolved(text.str());
}
