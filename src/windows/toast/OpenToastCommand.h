#pragma once

#include <string>

#include "ui/window/WindowCommands.h"

class Objective;

// Shows a line of finished text for two seconds, after the toasts that are already waiting.
class OpenToastCommand : public ICommand {
public:
    explicit OpenToastCommand(std::string toastMessage, std::string sound = {})
        : _toastMessage(std::move(toastMessage)), _sound(std::move(sound)) {}

    // "<objective> - Done!", with a chime as it shows.
    static OpenToastCommand ForCompleted(const Objective& objective);
    // What a tap did, said at once, in place of the news up now. It is about what was tapped: once a window shows
    // after it, it goes unsaid, or goes at once.
    static OpenToastCommand AnswerToATap(std::string toastMessage);

    void Execute() override;

private:
    std::string _toastMessage;
    std::string _sound;
    bool _atOnce = false;
};
