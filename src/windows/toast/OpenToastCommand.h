#pragma once

#include <string>

#include "ui/localization/Words.h"
#include "ui/window/WindowCommands.h"

class Objective;

// Shows a line for two seconds, after the toasts that are already waiting. Words made in the language of the moment are
// made again if the player changes it while they wait or show.
class OpenToastCommand : public ICommand {
public:
    explicit OpenToastCommand(Words toastMessage, std::string sound = {})
        : _toastMessage(std::move(toastMessage)), _sound(std::move(sound)) {}
    // The text of a key.
    static OpenToastCommand OfKey(std::string key) { return OpenToastCommand(Words::Translated(std::move(key))); }

    // "<objective> - Done!", with a chime as it shows.
    static OpenToastCommand ForCompleted(std::shared_ptr<const Objective> objective);
    // What a tap did, said at once, in place of the news up now. It is about what was tapped: once a window shows
    // after it, it goes unsaid, or goes at once.
    static OpenToastCommand AnswerToATap(Words toastMessage);

    void Execute() override;

private:
    Words _toastMessage;
    std::string _sound;
    bool _atOnce = false;
};
