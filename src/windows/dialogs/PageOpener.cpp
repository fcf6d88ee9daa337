#include "windows/dialogs/PageOpener.h"

#include <memory>

#include "engine/app/Clipboard.h"
#include "engine/core/Engine.h"
#include "platform/ExternalLinks.h"
#include "ui/localization/Localize.h"
#include "ui/window/WindowCommands.h"
#include "windows/dialogs/GeneralInfoWindowMediator.h"

namespace {

// The last page asked for: a failure of an earlier one was told already, or came too late to matter.
struct PageWatch {
    Subscription failures;
};

void TellNothingOpened(const std::string& url, const std::string& game) {
    GeneralInfoWindowData notice;
    notice.Title = Localize::Text("link_not_opened_title");
    if (url.starts_with("http://") || url.starts_with("https://")) {
        Clipboard::SetText(url);
        notice.TextKey = Localize::Text("link_no_browser", {{"URL", url}});
    } else {
        notice.TextKey = Localize::Text("link_no_store", {{"GAME", game.empty() ? Localize::Text("game_name") : game}});
    }
    OpenWindowCommand<GeneralInfoWindow, GeneralInfoWindowData>(notice).Execute();
}

}  // namespace

void OpenPageForThePlayer(const std::string& url, const std::string& game) {
    // The opener reports a frame or more later, from the program that the system has for the link; a link refused
    // before any program was asked reports at once. Either way the player hears of it once.
    const auto told = std::make_shared<bool>(false);
    const auto tell = [url, game, told] {
        if (*told) return;
        *told = true;
        TellNothingOpened(url, game);
    };
    if (url.empty()) return tell();
    Engine::Get<PageWatch>().failures = ExternalLinks::Failed().Subscribe([url, tell](const std::string& failed) {
        if (failed == url) tell();
    });
    if (!ExternalLinks::Open(url)) tell();
}
