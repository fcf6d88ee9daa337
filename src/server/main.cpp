/*
 * Turns the command line into the service's options, runs the service, and keeps the main thread
 * asleep until SIGINT or SIGTERM ends it. The command "report" is handled before that and starts
 * no service. Errors travel as exceptions: Parse and ParsePort throw std::invalid_argument, and
 * main turns it into the usage text and exit status 2, while other failures give EXIT_FAILURE. The
 * order in main matters: the allocator is set first, the signals are blocked before the service
 * can start threads, and the addresses are printed once it has started.
 */
#include <fmt/format.h>

#include <csignal>
#include <cstdlib>
#include <iostream>
#include <optional>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "engine/core/NumberFormat.h"
#include "engine/core/Strings.h"
#include "server/Service.h"
#include "server/collect/CollectReport.h"
#include "server/http/Certificate.h"
#include "server/storage/SqliteDatabase.h"
#include "server/storage/Storage.h"

namespace {

// Goes to standard output when asked for with --help, and to standard error after a bad command
// line.
constexpr std::string_view Usage =
    R"(Usage: lurvan-server --data DIR [--database URL] [--listen ADDR] [--sntp PORT] [--content DIR]
       lurvan-server report DIR|URL

The service of Lurvan Nights: the clock, the backend API and the rest of the game's servers, over HTTPS.

  --data DIR      where it keeps its database service.db, its certificate and key, and settings.json (made when
                  missing)
  --database URL  keep accounts, documents and boards in the PostgreSQL database at
                  postgresql://USER@HOST:PORT/NAME instead of DIR/service.db, so that several services (each with a
                  data folder and port of its own) share them; a password belongs in ~/.pgpass or PGPASSFILE, where
                  no process list shows it
  --listen ADDR   HOST:PORT to answer HTTPS on (default 127.0.0.1:8620); it speaks no plain HTTP
  --sntp PORT     also answer SNTP on this UDP port of the same host (0: a free one); without it, no SNTP
  --content DIR   the content to serve its settings and documents from (default: the content beside the program)
  --help          this text

"report DIR" (or URL) prints what the service in DIR (or the database at URL) collected of the games' analytics:
installs, sessions and retention by day, the rank funnel, the tutorial's steps, ads, purchases and the revenue steps
reached.

At its first start it makes an authority of its own and prints where it is; the authority signs the certificate
that the service presents, for 127.0.0.1, localhost and the address it listens on, made anew before it ends. A game
started with --server https://HOST:PORT --trust FILE uses the service. SIGINT or SIGTERM stops it.
)";

struct Arguments {
    Service::Options options;
    // Lifts the need for --data; main then prints the usage and starts nothing.
    bool help = false;
};

bool IsLoopback(std::string_view host) {
    return host == "localhost" || host.starts_with("127.") || host == "::1" || host == "[::1]";
}

// Port 0 passes, 65536 and -1 do not.
int ParsePort(std::string_view text) {
    const std::optional<int> port = NumberFormat::TryParseInt(text);
    if (!port || *port < 0 || *port > 65535) throw std::invalid_argument(fmt::format("\"{}\" is no port", text));
    return *port;
}

// Scans all arguments even after --help, so an unknown option behind it is still refused. An
// option given twice keeps its last value.
Arguments Parse(int argc, char** argv) {
    Arguments arguments;
    arguments.options.port = 8620;
    arguments.options.content = Service::ShippedContent();
    for (int i = 1; i < argc; ++i) {
        const std::string_view name = argv[i];
        if (name == "--help" || name == "-h") {
            arguments.help = true;
            continue;
        }
        // Comes before the name is looked at, so an unknown option in last place is reported as
        // lacking a value.
        if (i + 1 >= argc) throw std::invalid_argument(fmt::format("{} needs a value", name));
        const std::string_view value = argv[++i];
        if (name == "--data") {
            arguments.options.dataFolder = value;
        } else if (name == "--database") {
            if (!Storage::IsServerAddress(value))
                throw std::invalid_argument("--database takes a postgresql:// address");
            arguments.options.database = value;
        } else if (name == "--content") {
            arguments.options.content = value;
        } else if (name == "--sntp") {
            arguments.options.timePort = ParsePort(value);
        } else if (name == "--listen") {
            // The last colon splits, since an IPv6 host has colons of its own: "[::1]:8620" gives
            // the host "::1", without its brackets, and the port 8620.
            const std::size_t colon = value.rfind(':');
            if (colon == std::string_view::npos) throw std::invalid_argument("--listen takes HOST:PORT");
            arguments.options.host = std::string(Strings::Trim(value.substr(0, colon), "[]"));
            arguments.options.port = ParsePort(value.substr(colon + 1));
        } else {
            throw std::invalid_argument(fmt::format("Unknown option {}", name));
        }
    }
    if (!arguments.help && arguments.options.dataFolder.empty()) throw std::invalid_argument("--data DIR is missing");
    return arguments;
}

// The C library keeps what a thread freed for that thread's next use, and lets the size of its largest blocks rise
// with what it has seen: dozens of threads that each once built a player's records of several MB then keep gigabytes
// among them for good, which a stranger who asks for big answers on many connections can make happen at will.
// Blocks of 32 KiB and more are mapped on their own and go back to the system when freed.
void GiveBackLargeBlocks() {
#if defined(__GLIBC__)
    // Setting the threshold by hand also stops glibc from raising it on its own.
    mallopt(M_MMAP_THRESHOLD, 32 * 1024);
#endif
}

}  // namespace

int main(int argc, char** argv) {
    GiveBackLargeBlocks();
    try {
        // Needs exactly one argument after "report". With none or with two, the word falls through
        // to Parse, which refuses it like an unknown option.
        if (argc == 3 && std::string_view(argv[1]) == "report") {
            CollectReport::Print(argv[2], std::cout);
            return EXIT_SUCCESS;
        }
        const Arguments arguments = Parse(argc, argv);
        if (arguments.help) {
            std::cout << Usage;
            return EXIT_SUCCESS;
        }
        // The threads that the service starts inherit the blocked signals, so that only the wait below takes them.
        sigset_t stop;
        sigemptyset(&stop);
        sigaddset(&stop, SIGINT);
        sigaddset(&stop, SIGTERM);
        // A signal that arrives while the service is still starting stays pending, and sigwait
        // takes it as soon as it is reached.
        pthread_sigmask(SIG_BLOCK, &stop, nullptr);

        // The standalone service answers from many threads at once.
        Storage::SqliteDatabase::ServeManyThreads();
        Service service(arguments.options);
        service.Start();
        std::cout << fmt::format("lurvan-server answers on {}\n", service.BaseUrl());
        // An empty address means that no SNTP is answered.
        if (const std::string time = service.TimeServer(); !time.empty())
            std::cout << fmt::format("It answers SNTP on {}\n", time);
        // Flushed because main sleeps next: into a pipe or a file, the lines would otherwise sit
        // in the buffer until the service stops.
        std::cout << fmt::format("{} certificate, which a game trusts with --trust: {}\n",
                                 service.MadeCertificate() ? "It made its" : "Its", service.CertificateFile().string())
                  << std::flush;
        if (!IsLoopback(arguments.options.host) && Certificate::NamesLoopbackOnly(service.PresentedCertificateFile()))
            std::cout << "It listens beyond this machine, but its certificate names only this machine's loopback "
                         "addresses,\nso a game that dials it from elsewhere refuses it and plays offline: put a "
                         "certificate for\nthe name that the games dial in place of it (docs/service.md, \"Running it "
                         "for friends\").\n"
                      << std::flush;

        int signal = 0;
        sigwait(&stop, &signal);
        std::cout << "lurvan-server stops\n";
        service.Stop();
        return EXIT_SUCCESS;
    } catch (const std::invalid_argument& error) {
        // Caught ahead of std::exception, its base class, which would otherwise take it and leave
        // out the usage.
        std::cerr << error.what() << "\n\n" << Usage;
        return 2;
    } catch (const std::exception& error) {
        std::cerr << error.what() << '\n';
        return EXIT_FAILURE;
    }
}
