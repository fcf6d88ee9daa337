#pragma once

#include <string>

#include "ui/window/WindowCommands.h"

// Shows a line of finished text for two seconds, after the toasts that are already waiting.
class OpenToastCommand : public ICommand {
public:
    explicit OpenToastCommand(std::string toastMessage) : _toastMessage(std::move(toastMessage)) {}

    void Execute() override;

private:
    std::string _toastMessage;
};
