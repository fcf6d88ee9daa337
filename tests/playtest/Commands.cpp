/*
 * Carries out script lines against a running game: the first word picks a handler from one static
 * table, and the handler reads its operands from the words that follow. Those words sit in an
 * Arguments object that shrinks as it is read, so the order of a handler's reads is the grammar of
 * its command. Bad input ends in a PlaytestFailure. Words that a handler leaves unread are refused
 * after it returns, so handlers do not check for a surplus themselves. `bench` comes back into
 * RunCommand with the remainder of its own line.
 */
#include "playtest/Commands.h"

#include <nlohmann/json.hpp>

#include "engine/app/Application.h"
#include "engine/app/Screen.h"
#include "engine/core/Strings.h"
#include "engine/scene/Scene.h"
#include "playtest/CloudMeter.h"
#include "playtest/FrameMeter.h"
#include "playtest/GameReport.h"
#include "playtest/MemoryMeter.h"
#include "playtest/Monkey.h"
#include "playtest/Sight.h"
#include "playtest/bot/Bot.h"
#include "playtest/gallery/Gallery.h"
#include "sdk/core/Core.h"
#include "sdk/data/IDataService.h"
#include "tools/cheats/CommonCheatsScript.h"

namespace {

using Answer = Playtest::Answer;

// What follows a command's name.
class Arguments {
public:
    explicit Arguments(std::string_view text) : _rest(Strings::Trim(text)) {}

    bool Empty() const { return _rest.empty(); }

    std::string Word() {
        if (Empty()) throw PlaytestFailure("an argument is missing");
        const std::string word(_rest.substr(0, _rest.find_first_of(Strings::WhiteSpace)));
        // Trimming again keeps the next word at the very front; without it, a second blank between
        // words would make the next call return an empty word.
        _rest = Strings::Trim(_rest.substr(word.size()));
        return word;
    }

    // All that is left, which may hold spaces.
    std::string Rest() {
        if (Empty()) throw PlaytestFailure("an argument is missing");
        // The exchange leaves nothing behind, which is what tells RunCommand that the whole line
        // was used.
        return std::string(std::exchange(_rest, {}));
    }

    // Takes the next word if it is this one.
    bool Follows(std::string_view word) {
        // With nothing left, the next word is empty and matches no real word, so an optional
        // keyword can be asked for at the end of a line without a check first.
        const std::string_view next = _rest.substr(0, _rest.find_first_of(Strings::WhiteSpace));
        if (next != word) return false;
        _rest = Strings::Trim(_rest.substr(next.size()));
        return true;
    }

    double Number() {
        const std::string word = Word();
        const auto number = NumberFormat::TryParseDouble(word);
        // The whole word must parse, and infinities and NaN are refused too, since callers go on
        // to truncate the value or compare it with zero.
        if (!number || !std::isfinite(*number)) throw PlaytestFailure("\"" + word + "\" is not a number");
        return *number;
    }

    double Amount() {
        const double amount = Number();
        if (amount < 0) throw PlaytestFailure("a time or a count cannot be negative");
        return amount;
    }

    // Takes the last word off, as an amount.
    double LastAmount() {
        // With a single word left there is no blank to find, and npos + 1 wraps to 0, so that word
        // is taken whole. From "100 200 1.5" start is 8: the amount is 1.5 and "100 200" stays.
        const std::size_t start = _rest.find_last_of(Strings::WhiteSpace) + 1;
        const double amount = Arguments(_rest.substr(start)).Amount();
        _rest = Strings::Trim(_rest.substr(0, start));
        return amount;
    }

    // Scripts count pixels from the top left.
    Vector2 Point() {
        // x is read in a statement of its own because each Number() uses up a word. On a screen
        // 1000 high, "30 200" becomes (30, 800).
        const double x = Number();
        return {x, Screen::Height() - Number()};
    }

    // Two numbers, or a name.
    Vector2 Place(const Playtest& game) {
        const auto words = Strings::Split(_rest, ' ', Strings::Empty::Remove);
        const auto isNumber = [](const std::string& word) { return NumberFormat::TryParseDouble(word).has_value(); };
        // Exactly two numeric words make a point. Anything else goes to Locate whole, blanks
        // included, so "Shop 2" is a name while "12 34" can never be one.
        return words.size() == 2 && std::ranges::all_of(words, isNumber) ? Point() : game.Locate(Rest());
    }

private:
    // A view into the caller's text, which must outlive this object. It is kept trimmed at both
    // ends, so being empty means that no word is left.
    std::string_view _rest;
};

void Until(Playtest& game, Arguments& arguments) {
    const std::string kind = arguments.Word();
    // This is decided before Rest() because `ready` takes no name, and Rest() throws when nothing
    // follows.
    if (kind == "ready") return game.Until("the game to be ready", GameReport::IsReady);
    const std::string name = arguments.Rest();
    if (kind == "window") return game.Until("the window " + name, [&] { return GameReport::IsWindowOpen(name); });
    if (kind == "text") return game.Until("the text \"" + name + "\"", [&] { return Sight::ShowsText(name); });
    throw PlaytestFailure("until takes ready, window NAME or text TEXT");
}

void Hold(Playtest& game, Arguments& arguments) {
    // The time has to come off the end first, since Place may take everything that is left as a
    // name: "Big Door 2" holds "Big Door" for 2 seconds.
    const double seconds = arguments.LastAmount();
    game.Hold(arguments.Place(game), seconds);
}

// More than two points make one drag along them all; an odd number left over is the time of each stretch.
void Drag(Playtest& game, Arguments& arguments) {
    std::vector<Vector2> path{arguments.Point(), arguments.Point()};
    std::optional<double> seconds;
    while (!arguments.Empty()) {
        // Whether this is an x or the closing time shows only once it has been read: after "10 20
        // 30 40", a lone "0.5" is the time, while "50 60" is a third point. Hence Number() and not
        // Amount(), as a coordinate may be negative; the sign is checked once it proves to be a
        // time.
        const double x = arguments.Number();
        if (arguments.Empty()) {
            if (x < 0) throw PlaytestFailure("a time or a count cannot be negative");
            seconds = x;
            break;
        }
        path.emplace_back(static_cast<float>(x), static_cast<float>(Screen::Height() - arguments.Number()));
    }
    // Without a time the argument is left out, so the pace is then up to Playtest::Drag.
    if (path.size() == 2) return seconds ? game.Drag(path[0], path[1], *seconds) : game.Drag(path[0], path[1]);
    seconds ? game.Drag(path, *seconds) : game.Drag(path);
}

void Key(Playtest& game, Arguments& arguments) {
    const std::string name = arguments.Rest();
    const auto key = ParseKeyCode(name);
    if (!key) throw PlaytestFailure("there is no key \"" + name + "\"");
    game.Key(*key);
}

// Unlocks the commands for this run only: the profile does not become a tester's.
void Cheat(Playtest& game, Arguments& arguments) {
    const std::string line = arguments.Rest();
    try {
        Scene::FindFirst<CommonCheatsScript>()->RegisterCommands();
        ConsoleCommands::Current().Execute(line);
    } catch (const std::exception& error) {
        // Whatever standard exception registering or executing raises reaches the script as a
        // PlaytestFailure with the same text, and the step below is skipped.
        throw PlaytestFailure(error.what());
    }
    game.Step();
}

// Reads RANK, then optionally "for SECONDS", then optionally a path that may hold blanks: "6 for
// 120 out" gives rank 6, 120 seconds and the path "out". The state is taken after the run, so it
// shows where the bot ended up.
Answer Bot(Playtest& game, Arguments& arguments) {
    const int rank = Math::TruncateToInt(arguments.Amount());
    std::optional<double> playSeconds;
    if (arguments.Follows("for")) playSeconds = arguments.Amount();
    Answer ranks = RunBot(
        game, rank, arguments.Empty() ? std::filesystem::path() : std::filesystem::path(arguments.Rest()), playSeconds);
    Answer state = GameReport::State();
    state["ranks"] = std::move(ranks);
    return state;
}

// Sets text properties of one data container in one frame and asks for one save of it; answers what it holds.
Answer DataProperties(Playtest& game, Arguments& arguments) {
    const Ref<Helvanta::Data::IDataService> data = Core::Data();
    if (!data || !data->IsInitialized()) throw PlaytestFailure("the data layer is not running");
    const std::string container = arguments.Word();
    if (!data->IsContainerInitialized(container)) throw PlaytestFailure("no container " + container + " is running");
    bool changed = false;
    while (!arguments.Empty()) {
        const std::string assignment = arguments.Word();
        // The first '=' divides the word, so "note=a=b" sets note to "a=b" and "note=" sets it to
        // an empty text. A value cannot hold blanks, because each assignment is one word.
        const std::size_t equals = assignment.find('=');
        if (equals == std::string::npos) throw PlaytestFailure("\"" + assignment + "\" is not KEY=VALUE");
        const auto property = data->GetProperty<std::string>(assignment.substr(0, equals), "", container);
        if (!property) throw PlaytestFailure(assignment.substr(0, equals) + " is not a text property");
        property->SetValue(assignment.substr(equals + 1));
        changed = true;
    }
    // Given the container alone, the command just reads: it neither saves nor steps a frame.
    if (changed) {
        data->Save(container);
        game.Step();
    }
    Answer values = Answer::object();
    for (const auto& [key, property] : data->GetProperties(container)) {
        // Properties of other types are left out of the answer.
        if (const auto* text = dynamic_cast<const Helvanta::SmartProperty<std::string>*>(property.get()))
            values[key] = text->Value();
    }
    return {{"values", values}};
}

Answer Monkey(Playtest& game, Arguments& arguments) {
    RunMonkey(game, Math::TruncateToInt(arguments.Amount()));
    return GameReport::State();
}

// A command that returns nothing answers {}.
struct Command {
    // Accepts functions and lambdas alike and wraps them in one signature. The choice is made at
    // compile time because a void result cannot be returned as an Answer.
    template <class Handler>
    Command(std::string_view name, Handler handler) : name(name) {
        run = [handler](Playtest& game, Arguments& arguments) -> Answer {
            if constexpr (std::is_void_v<decltype(handler(game, arguments))>) {
                handler(game, arguments);
                return Answer::object();
            } else {
                return handler(game, arguments);
            }
        };
    }

    // A view is enough here, as the table's names are string literals, which live as long as the
    // program.
    std::string_view name;
    std::function<Answer(Playtest&, Arguments&)> run;
};

// Built on the first call and returned by reference, so that the iterator RunCommand finds and the
// end it compares with belong to the same vector.
const std::vector<Command>& Commands() {
    static const std::vector<Command> commands = {
        {"until", Until},
        {"wait", [](Playtest& game, Arguments& arguments) { game.Wait(arguments.Amount()); }},
        {"away", [](Playtest& game, Arguments& arguments) { game.Away(arguments.Amount()); }},
        {"tap", [](Playtest& game, Arguments& arguments) { game.Tap(arguments.Place(game)); }},
        {"hold", Hold},
        {"drag", Drag},
        {"wheel", [](Playtest& game, Arguments& arguments) { game.Wheel(static_cast<float>(arguments.Number())); }},
        {"key", Key},
        {"type", [](Playtest& game, Arguments& arguments) { game.Type(arguments.Rest()); }},
        {"cheat", Cheat},
        {"state", [](Playtest&, Arguments&) { return GameReport::State(); }},
        {"memory",
         [](Playtest&, Arguments& arguments) {
             if (!arguments.Empty() && arguments.Rest() == "sites") PrintHeapSites();
             return MeasureMemory();
         }},
        {"see", [](Playtest&, Arguments&) { return Sight::See(); }},
        {"guide", [](Playtest&, Arguments&) { return Sight::Guide(); }},
        {"overlaps", [](Playtest&, Arguments&) { return Sight::Overlaps(); }},
        {"tree",
         [](Playtest&, Arguments& arguments) { return Sight::Tree(arguments.Empty() ? "" : arguments.Rest()); }},
        {"shot", [](Playtest& game, Arguments& arguments) { game.Shot(arguments.Rest()); }},
        {"open", [](Playtest& game, Arguments& arguments) { Gallery::Open(game, arguments.Word()); }},
        {"picture", [](Playtest& game, Arguments& arguments) { Gallery::TakePicture(game, arguments.Word()); }},
        {"bot", Bot},
        {"monkey", Monkey},
        {"data", DataProperties},
        {"bench",
         [](Playtest& game, Arguments& arguments) {
             const double seconds = arguments.Amount();
             if (arguments.Empty()) return MeasureFrames(game, seconds);
             // The lambda owns its copy of the nested line, which the Arguments of the inner
             // RunCommand views. The inner command's answer is dropped; the measurement is the
             // answer.
             return MeasureFrames(game, seconds, [&game, line = arguments.Rest()] { RunCommand(game, line); });
         }},
        {"cloud",
         [](Playtest& game, Arguments& arguments) {
             // A fraction is cut off and the count is at least one: 2.9 gives 2, and 0.5 gives 1.
             return MeasureCloud(game, std::max(Math::TruncateToInt(arguments.Amount()), 1));
         }},
    };
    return commands;
}

// A comment starts at a '#' that begins a word.
std::string_view WithoutComment(std::string_view line) {
    // Position 0 is tested first because there is no character before it to look at. In "shot a#b
    // # end" the first '#' follows a letter and is kept, and the line is cut at the second.
    for (std::size_t at = line.find('#'); at != std::string_view::npos; at = line.find('#', at + 1))
        if (at == 0 || Strings::IsBlank(line.substr(at - 1, 1))) return line.substr(0, at);
    return line;
}

}  // namespace

Answer RunCommand(Playtest& game, std::string_view line) {
    Arguments arguments(WithoutComment(line));
    if (arguments.Empty()) return nullptr;

    const std::string name = arguments.Word();
    const auto command = std::ranges::find(Commands(), name, &Command::name);
    if (command == Commands().end()) throw PlaytestFailure("there is no command \"" + name + "\"");
    // Comes after the check for an empty line, so blank lines and comments still answer null once
    // the game has quit.
    if (Application::IsQuitting()) throw PlaytestFailure("the game has quit");

    Answer answer = command->run(game, arguments);
    // Only the handler knows how many words it needs, so this check has to follow the run: "wheel
    // 3 4" turns the wheel by 3 and then fails over "4".
    if (!arguments.Empty()) throw PlaytestFailure(name + " has no use for \"" + arguments.Rest() + "\"");
    return answer;
}
