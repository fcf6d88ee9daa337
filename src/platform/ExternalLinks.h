#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/core/rx/Event.h"

// Hands web pages, mails and files to the app that the system has for them. No shell ever sees a link.
namespace ExternalLinks {

// False for anything but an http, https, mailto, file or store (market) link, and when there is no program to open it
// with.
// A game on a simulated clock only raises Opened(), and Failed() too while Scripted() says that links do not open.
bool Open(const std::string& url);
Event<std::string>& Opened();
// On the main thread, a frame or more after Open: no program could be started for the link, or the one that the
// system has for its kind found nothing to open it with (a mail link where no mail program is set up).
Event<std::string>& Failed();

struct Script {
    bool linksOpen = true;
};
// What links do on a simulated clock.
Script& Scripted();

std::string MailLink(std::string_view toAddress, std::string_view subject, std::string_view body);
std::string FileLink(const std::filesystem::path& file);

}  // namespace ExternalLinks
