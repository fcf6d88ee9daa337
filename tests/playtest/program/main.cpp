/*
 * Runs a playtest script: reads the options, starts the game and feeds it one command per line of
 * standard input. Answers go to standard output as one JSON value per line. Failures travel as
 * exceptions up to main, which prints them as a JSON object and returns a failure code.
 */
#include <iostream>
#include <nlohmann/json.hpp>

#include "engine/app/LargePages.h"
#include "engine/core/DateTime.h"
#include "engine/core/Strings.h"
#include "playtest/Playtest.h"

namespace {

constexpr std::string_view Usage =
    "usage: playtest --profile DIR [--seed N] [--now 2027-01-04T12:00:00] [--size 540x960] [--no-tutorial] "
    "[--ask-consent] [--signed-out] [--margins] "
    "[--tester] [--scene NAME] [--content DIR] [--strict] [--journal] [--server URL --trust FILE | --offline] < script";

struct CommandLine {
    PlaytestOptions game{.printedLogLevel = LogLevel::Info};
    // An error in the log fails the command during which it was written.
    bool strict = false;
};

template <class T>
T Required(const std::optional<T>& value) {
    // Turns a missing or unreadable value into the usage message, so callers need no checks of
    // their own.
    if (!value) throw PlaytestFailure(std::string(Usage));
    return *value;
}

void ReadSize(std::string_view text, PlaytestOptions& options) {
    const auto sides = Strings::Split(text, 'x');
    // "540x960" splits into two sides; "540" or "540x960x2" fails here, before any number is read.
    if (sides.size() != 2) throw PlaytestFailure(std::string(Usage));
    options.width = Required(NumberFormat::TryParseInt(sides[0]));
    options.height = Required(NumberFormat::TryParseInt(sides[1]));
    if (options.width <= 0 || options.height <= 0) throw PlaytestFailure(std::string(Usage));
}

// A repeated option overwrites the earlier value, so the last of --signed-out and --signed-in
// wins. The content and service options add to their lists instead, in the order given.
CommandLine ReadCommandLine(std::span<char*> words) {
    CommandLine line;
    for (auto word = words.begin(); word != words.end();) {
        // Takes the current word and moves past it, for options and their values alike. With
        // --seed as the last word, the iterator is at the end and the usage message is thrown.
        const auto next = [&] {
            return Required(word == words.end() ? std::nullopt : std::optional<std::string>(*word++));
        };
        const std::string option = next();
        if (option == "--profile")
            line.game.profile = next();
        else if (option == "--seed")
            line.game.seed = Required(NumberFormat::TryParseULong(next()));
        else if (option == "--now")
            line.game.now = static_cast<double>(Required(DateTime::TryParse(next())).ToUnixSeconds());
        else if (option == "--size")
            ReadSize(next(), line.game);
        else if (option == "--no-tutorial")
            line.game.tutorial = false;
        else if (option == "--ask-consent")
            line.game.askConsent = true;
        else if (option == "--signed-out")
            line.game.signedIn = false;
        else if (option == "--signed-in")
            line.game.signedIn = true;
        else if (option == "--margins")
            line.game.widestMargins = true;
        else if (option == "--tester")
            line.game.tester = true;
        else if (option == "--scene")
            line.game.scene = next();
        else if (option == "--content")
            line.game.extraContent.emplace_back(next());
        else if (option == "--strict")
            line.strict = true;
        else if (option == "--journal")
            line.game.journal = true;
        else if (option == "--offline")
            line.game.service.push_back(option);
        else if (option == "--server" || option == "--trust")
            line.game.service.insert(line.game.service.end(), {option, next()});
        else
            throw PlaytestFailure(std::string(Usage));
    }
    return line;
}

void Print(const Playtest::Answer& answer) {
    // An indent of -1 keeps the answer on one line, and invalid UTF-8 is replaced instead of
    // throwing. The flush lets a waiting reader have each answer at once.
    std::cout << answer.dump(-1, ' ', false, Playtest::Answer::error_handler_t::replace) << std::endl;
}

void Play(const CommandLine& line) {
    Playtest game(line.game);
    const auto checkLog = [&] {
        if (line.strict && EngineLog::ErrorCount() > 0) throw PlaytestFailure("the game logged an error");
    };
    for (std::string command; std::getline(std::cin, command);) {
        const Playtest::Answer answer = game.Run(command);
        // Checked before printing, so in strict mode a command that logged an error yields the
        // error and not its answer.
        checkLog();
        if (!answer.is_null()) Print(answer);
    }
    game.Quit();
    // Closing the game can log errors too, after the last command's check.
    checkLog();
}

}  // namespace

int main(int argc, char** argv) {
    // The game's heap as the shipped program has it, since bench measures frames here.
    LargePages::RelaunchForHeap(argv);
    try {
        // Skips the program's name. Options are read inside the try, so a wrong command line is
        // reported as JSON too.
        Play(ReadCommandLine({argv + 1, argv + argc}));
        return EXIT_SUCCESS;
    } catch (const std::exception& error) {
        Print({{"error", error.what()}});
        return EXIT_FAILURE;
    }
}
