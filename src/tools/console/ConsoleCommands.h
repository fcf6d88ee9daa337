#pragma once

#include <functional>
#include <map>
#include <span>
#include <string>
#include <tuple>

#include "engine/core/reflection/Assign.h"
#include "engine/core/reflection/Describe.h"

// A function that can be typed: its name, then its arguments.
struct ConsoleCommand {
    // The arguments may be of any type that content can write as plain text.
    template <class... Args>
    static ConsoleCommand From(std::string name, std::function<void(Args...)> function) {
        auto run = [function](std::span<const std::string> words) {
            std::tuple<std::decay_t<Args>...> arguments;
            auto word = words.begin();
            std::apply(
                [&](auto&... argument) { (AssignScalar(TypeOf<std::decay_t<Args>>(), &argument, *word++), ...); },
                arguments);
            std::apply(function, arguments);
        };
        return {std::move(name), {TypeOf<std::decay_t<Args>>().Name()...}, run};
    }

    // "SetGold <int>".
    std::string Usage() const;

    std::string name;
    std::vector<std::string> parameters;
    std::function<void(std::span<const std::string>)> run;
    std::string description;
    // Its arguments are neither shown nor logged.
    bool secret = false;
};

// The commands that the console knows. Names are compared without regard to case.
class ConsoleCommands : public Object {
public:
    static ConsoleCommands& Current();

    // Known while the subscription lasts. A name that is taken or has a blank is refused with a warning.
    Subscription Register(ConsoleCommand command);
    const ConsoleCommand* Find(std::string_view name) const;
    // Those whose names start so, in alphabetical order.
    std::vector<const ConsoleCommand*> Suggest(std::string_view start) const;

    // Throws DataError for an unknown command or wrong arguments, and whatever the command throws.
    void Execute(std::string_view line) const;
    // The line as it may be shown.
    std::string Masked(std::string_view line) const;

private:
    std::map<std::string, ConsoleCommand> _commands;
};

// Commands that are registered and removed together.
class CommandGroup {
public:
    template <class Function>
    void Add(std::string name, Function function, std::string description = {}) {
        ConsoleCommand command = ConsoleCommand::From(std::move(name), std::function(std::move(function)));
        command.description = std::move(description);
        Add(std::move(command));
    }
    void Add(ConsoleCommand command) { _registered += ConsoleCommands::Current().Register(std::move(command)); }
    void Clear() { _registered.Clear(); }
    bool Empty() const { return _registered.Empty(); }

private:
    DisposableGroup _registered;
};
