/*
 * Plays a creative on an image supplied by the host and, when it ends, moves to the next ad, loops
 * or hides. Show stores the target and the hide handler, Display starts a player and the Play
 * task, and Play decides at the end of a pass between Next and Hide. Next loads another ad's
 * creative into this same object, so the host and its subscribers stay attached. Hide is final:
 * afterwards the square refuses to be shown or clicked, and a new one must be requested.
 */
#include "sdk/crosspromo/view/EmbeddedSquare.h"

#include <cfloat>
#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "sdk/core/Core.h"
#include "sdk/core/config/Config.h"
#include "sdk/core/log/Log.h"
#include "sdk/core/services/UpdateHostService.h"
#include "sdk/core/system/Exceptions.h"
#include "sdk/crosspromo/CrossPromoService.h"

namespace Helvanta::CrossPromo {

namespace {

CrossPromoService* Service() { return Core::GetService<CrossPromoService>().Get(); }

}  // namespace

// A build without a record gets a fresh one, because the other methods use the record without
// testing it for null.
EmbeddedSquare::EmbeddedSquare(AdBuild build)
    : _assetUrl(std::move(build.localContentAssetUrl)),
      _isVideo(build.isVideo),
      _currentlyDisplayedAdInfo(build.record ? build.record : std::make_shared<CrossPromo::DisplayedAdInfo>()) {}

EmbeddedSquare::~EmbeddedSquare() {
    if (_player) _player->Dispose();
    EndLife();
}

bool EmbeddedSquare::CanBeUsed() const {
    if (!_isDestroyed) return true;
    // Callers must still test the result, since the code is written to go on with false after
    // reporting the error.
    Exceptions::Throw(
        std::logic_error("This ad is disposed and should no longer be used. Request new ad through the "
                         "service."));
    return false;
}

void EmbeddedSquare::Show() {
    Exceptions::Throw(
        std::logic_error("This method is not supported for EmbeddedSquare. Cast your IAdUnit to "
                         "EmbeddedSquare and invoke Show(RenderTexture, GameObject)."));
}

void EmbeddedSquare::Show(Ref<Image> target, Ref<SceneObject> host, HideHandler hideElementDisplayingAdHandler) {
    // All checks come before the members are set, so a rejected call leaves the earlier target,
    // host and handler in place.
    if (!CanBeUsed()) return;
    if (!host) return Exceptions::Throw(std::invalid_argument("host"));
    if (!hideElementDisplayingAdHandler)
        return Exceptions::Throw(std::invalid_argument("hideElementDisplayingAdHandler"));
    if (!target) return Exceptions::Throw(std::invalid_argument("targetTexture"));
    _target = std::move(target);
    _hostGameObject = std::move(host);
    _hideElementDisplayingAd = std::move(hideElementDisplayingAdHandler);
    if (Engine::IsMainThread())
        Display();
    else
        Engine::Post([this, life = Ref<EmbeddedSquare>(this)] {
            if (life) Display();
        });
}

// Runs for the first creative and again for each one that Next brings in, so Shown is raised, and
// the automatic impression sent, once per creative rather than once per square.
void EmbeddedSquare::Display() {
    if (_player) _player->Dispose();
    _player = std::make_unique<IconDisplay>(Core::GetService<IUpdateHostService>(), "embedded", _assetUrl, nullptr);
    _playing = Play();
    Shown();
    Log::Info("[CP] Show embedded square with promoted app id " + _currentlyDisplayedAdInfo->PromotedAppId() + ".");
    if (AutoExecuteImpression) ExecuteImpression();
}

// Plays the creative onto the target; one pass through its frames is the end of the video.
Task<> EmbeddedSquare::Play() {
    // Until the frames are read, whatever texture the player already has is put on the target, and
    // the check is repeated each frame.
    while (_player && _player->Frames().empty()) {
        if (_target && _player->Tex()) _target->SetTexture(_player->Tex());
        co_await NextFrame();
    }
    int last = 0;
    for (;;) {
        if (_target && _player->Tex()) _target->SetTexture(_player->Tex());
        const int frame = _player->CurrentFrame();
        // The end is seen as the frame number falling back: with ten frames, going from 9 to 0
        // gives 0 < 9. A creative that stays on frame 0 never meets this, so it remains up until
        // something else hides or replaces it.
        const bool ended = frame < last;
        last = frame;
        if (ended) {
            if (AutoDisplayNextCreation) co_return Next();
            // Manual mode loops, or ends the ad.
            if (!LoopCreationInManualMode) {
                Log::Info("[CP] No ad is available for embedded square.");
                co_return Hide();
            }
        }
        co_await NextFrame();
    }
}

void EmbeddedSquare::Next() {
    Log::Info("[CP] Attempt to create the next ad in Embedded square.");
    // A delayed call can arrive after Hide, so this reports ShowFailed instead of going through
    // CanBeUsed, which would raise an error.
    if (_isDestroyed) return ShowFailed();
    CrossPromoService* service = Service();
    const auto next = std::dynamic_pointer_cast<EmbeddedSquare>(
        service ? service->GetAd(AdUnit::EmbeddedSquare, _currentlyDisplayedAdInfo->PlacementIdentifier()) : nullptr);
    if (!next) {
        Log::Info("[CP] No ad is available for embedded square.");
        return Hide();
    }
    // Only the creative and its record are taken over; the fetched square itself is never shown
    // and is released when this method returns.
    _assetUrl = next->_assetUrl;
    _isVideo = next->_isVideo;
    _currentlyDisplayedAdInfo = next->_currentlyDisplayedAdInfo;
    Display();
}

void EmbeddedSquare::DelayedNext(float delayInSeconds) {
    if (delayInSeconds < 0) EngineLog::Warning("[CP] Delay has been set to be less than 0!");
    // Zero and negative delays move on at once, without starting a task. Longer ones are cut to
    // whole milliseconds: 1.2345 seconds becomes 1.234.
    if (delayInSeconds < FLT_MIN) return Next();
    RunDelayedNext(static_cast<int>(delayInSeconds * 1000) / 1000.0).Forget();
}

Task<> EmbeddedSquare::RunDelayedNext(double seconds) {
    co_await Delay(seconds, TimeKind::Real);
    // Nobody awaits this task, so a failure has to be reported from here.
    try {
        Next();
    } catch (...) {
        Exceptions::Throw(std::runtime_error("The next embedded square failed"));
    }
}

void EmbeddedSquare::Click() {
    if (!CanBeUsed() || _clickRunning) return;
    CrossPromoService* service = Service();
    if (!service) return;
    // Set before RunClick starts, because RunClick clears it; if the click finished at once,
    // setting it afterwards would block all later clicks.
    _clickRunning = true;
    RunClick(service->ExecuteClickAsync(AdUnit::EmbeddedSquare, DisplayedAdInfo())).Forget();
    const auto node = Core::Config().GetConfigNode<CrossPromoConfigNode>();
    if (!node) return Exceptions::Throw(std::runtime_error("The CrossPromo node is missing"));
    // Raised before the configured behaviour is applied. With ShowNextVideo, the first click only
    // subscribes below; the second one runs that handler from here and then subscribes anew.
    Clicked();
    switch (node->embeddedSquareConfiguration.behaviourOnClick) {
        case EmbeddedSquareBehaviourOnClick::DoNothing: break;
        case EmbeddedSquareBehaviourOnClick::Hide: Hide(); break;
        case EmbeddedSquareBehaviourOnClick::ShowNextVideo: {
            const float delay = node->embeddedSquareConfiguration.nextVideoDelay;
            // The next creative comes with the next click.
            _nextOnClick = Clicked.Subscribe([this, delay] {
                _nextOnClick = {};
                DelayedNext(delay);
            });
            break;
        }
        default: Exceptions::Throw(std::out_of_range("behaviourOnClick"));
    }
}

Task<> EmbeddedSquare::RunClick(Task<bool> click) {
    try {
        const bool clicked = co_await click;
        _currentlyDisplayedAdInfo->SetAlreadyClicked(clicked);
        _clickRunning = false;
    } catch (const std::exception& error) {
        // The click stays under way, so that later clicks of this square are ignored.
        Log::WarningFormat("[CP] Waiting for click task failed: {0}.", std::string(error.what()));
    }
}

void EmbeddedSquare::Hide() {
    if (!CanBeUsed()) return;
    // Marked first, so that a handler or a Hidden subscriber calling back into Show, Click or Hide
    // is turned away. Emptying the stored handler before calling it means it runs at most once.
    _isDestroyed = true;
    _playing.Stop();
    if (_player) _player->Dispose();
    _player.reset();
    if (const HideHandler handler = std::exchange(_hideElementDisplayingAd, {})) handler(*this);
    Hidden();
    Hidden.Clear();
    Log::Info("[CP] Hiding embedded square.");
}

void EmbeddedSquare::Impress() {
    // Meant for manual mode; with automatic impressions Display has already sent one, so this does
    // nothing.
    if (!_isDestroyed && !AutoExecuteImpression) ExecuteImpression();
}

void EmbeddedSquare::ExecuteImpression() {
    if (CrossPromoService* service = Service())
        service->ExecuteImpression(AdUnit::EmbeddedSquare, _currentlyDisplayedAdInfo->Copy(), true);
}

void EmbeddedSquare::AddTrackingParam(const std::string& key, const std::string& value) {
    // The parameter goes to the current ad's record only. Next switches to another record, so
    // parameters needed there have to be added again.
    if (ITrackingEvents* events = _currentlyDisplayedAdInfo->TrackingEvents()) events->AddParameter(key, value);
}

}  // namespace Helvanta::CrossPromo
