/*
 * Keeps the table of typed commands and runs lines against it. Names are lowered both when stored
 * and when looked up, which makes matching independent of case and keeps the table in alphabetical
 * order. A line is split into words, the first finds the command and the rest become its
 * arguments.
 */
#include "tools/console/ConsoleCommands.h"

#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/core/Strings.h"

std::string ConsoleCommand::Usage() const {
    std::string usage = name;
    for (const std::string& parameter : parameters) usage += " <" + parameter + ">";
    return usage;
}

ConsoleCommands& ConsoleCommands::Current() { return Engine::Get<ConsoleCommands>(); }

Subscription ConsoleCommands::Register(ConsoleCommand command) {
    const std::string key = Strings::ToLower(command.name);
    // The blank is tested first, so such a name never enters the table; Execute could not find it,
    // as it looks up a single word. For a taken name emplace changes nothing and the earlier
    // command stays.
    if (key.find(' ') != key.npos || !_commands.emplace(key, command).second) {
        EngineLog::Warning(fmt::format("The command \"{}\" is taken or has a blank in its name", command.name));
        return {};
    }
    return Subscription([self = Ref(this), key] {
        if (self) self->_commands.erase(key);
    });
}

const ConsoleCommand* ConsoleCommands::Find(std::string_view name) const {
    const auto found = _commands.find(Strings::ToLower(name));
    return found == _commands.end() ? nullptr : &found->second;
}

std::vector<const ConsoleCommand*> ConsoleCommands::Suggest(std::string_view start) const {
    const std::string key = Strings::ToLower(start);
    std::vector<const ConsoleCommand*> matches;
    // Names with the same start lie side by side in the sorted map, so the walk begins at the
    // first possible one and stops at the first that differs. An empty start matches every
    // command.
    for (auto next = _commands.lower_bound(key); next != _commands.end() && next->first.starts_with(key); ++next)
        matches.push_back(&next->second);
    return matches;
}

void ConsoleCommands::Execute(std::string_view line) const {
    std::vector<std::string> words = Strings::Split(line, ' ');
    // Repeated blanks leave empty words, which are dropped here. An argument can therefore be
    // neither empty nor contain a blank.
    std::erase(words, "");
    if (words.empty()) return;
    const ConsoleCommand* found = Find(words[0]);
    if (!found) throw DataError(fmt::format("There is no command \"{}\"", words[0]));
    // The extra one is the name itself: two parameters need three words.
    if (words.size() != found->parameters.size() + 1) throw DataError("Usage: " + found->Usage());
    // A copy, because a command may remove itself.
    const ConsoleCommand command = *found;
    command.run(std::span(words).subspan(1));
}

std::string ConsoleCommands::Masked(std::string_view line) const {
    std::string shown(Strings::TrimStart(line));
    const std::size_t blank = shown.find(' ');
    const ConsoleCommand* command = Find(shown.substr(0, blank));
    // For a secret command named Key, "Key abc d" becomes "Key *****": all after the first blank
    // is covered, later blanks included. Without a blank there are no arguments to hide.
    if (command && command->secret && blank != shown.npos)
        shown.replace(blank + 1, shown.npos, shown.size() - blank - 1, '*');
    return shown;
}
