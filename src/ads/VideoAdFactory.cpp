/*
 * Gives the game its single ad object and lets others follow its state. The first CreateAd builds
 * Front, whose constructor starts the facade and installs the placeholder screen, so both are set
 * up before a request can be made. AdUnderWay only looks Front up and copes with its absence.
 */
#include "ads/VideoAdFactory.h"

#include "ads/VideoAd.h"
#include "engine/core/Engine.h"
#include "framework/events/EventsManager.h"
#include "sdk/ads/Zyvik.h"
#include "ui/window/WindowCommands.h"
#include "windows/ads/PlaceholderAdScreen.h"
#include "windows/dialogs/GeneralInfoWindowMediator.h"

namespace {

struct Front {
    Front() {
        Zyvik::StartZyvik();
        PlaceholderAdScreen::Install();
    }
    VideoAd ad;
};

}  // namespace

IVideoAd& VideoAdFactory::CreateAd() { return Engine::Get<Front>().ad; }

bool VideoAdFactory::AdUnderWay() {
    const Front* front = Engine::Find<Front>();
    return front && front->ad.IsPending();
}

Subscription VideoAdFactory::WhileAdPlays(std::function<void(bool)> callback) {
    // Developer mode sends a watched event without a started one, so a callback must bear a false
    // with no true before it.
    const auto ended = [callback] { callback(false); };
    const auto listeners = std::make_shared<DisposableGroup>();
    *listeners += EventsManager::AddListener<VideoStartedGameEvent>([callback] { callback(true); });
    *listeners += EventsManager::AddListener<VideoWatchedWithSuccessGameEvent>(ended);
    *listeners += EventsManager::AddListener<VideoCancelledGameEvent>(ended);
    *listeners += EventsManager::AddListener<VideoFailedGameEvent>(ended);
    // The closure shares ownership of the group, which keeps the four listeners alive beyond this
    // function.
    return Subscription([listeners] { listeners->Clear(); });
}

// Takes an argument, so it needs wrapping in a lambda to serve as a fail callback.
void VideoAdFactory::DefaultFailAdCallback(bool closeRemoveLast) {
    GeneralInfoWindowData notice;
    notice.WindowType = GeneralInfoWindowType::VideoAdFail;
    notice.TextKey = FailedToPlayAdLocKey;
    OpenWindowCommand<IGeneralInfoWindow, GeneralInfoWindowData>(
        notice, {.forceShow = true, .closeRemoveLast = closeRemoveLast})
        .Execute();
}
