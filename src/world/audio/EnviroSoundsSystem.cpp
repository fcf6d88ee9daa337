/*
 * Keeps one looping ambient sound going for the selected site. Waking reads the clubs' own lists,
 * subscribes to site selection and starts the current site's loop; each later selection either
 * leaves the playing loop alone or fades it out and starts another. `_currentSource` is the loop
 * in progress and is empty after a fade-out or a failed start, while `_currentSound` keeps the
 * last name that was started.
 */
#include "world/audio/EnviroSoundsSystem.h"

#include <nlohmann/json.hpp>

#include "economy/company/AssemblyCompany.h"
#include "economy/systems/AssemblySiteSystem.h"
#include "engine/core/Content.h"
#include "engine/core/Json.h"
#include "engine/core/reflection/Describe.h"
#include "engine/core/tween/Tween.h"
#include "framework/events/EventsManager.h"
#include "framework/log/BridgeLog.h"
#include "framework/systems/Systems.h"
#include "world/audio/BrintAudioSystem.h"

namespace {

constexpr float FadeSeconds = 1;
constexpr std::string_view ClubSoundsPath = "audio/ClubAmbience.json";

void LogError(std::string_view message) { BridgeLog::LogError(message, LogMessageType::AUDIO); }

}  // namespace

DESCRIBE(EnviroSoundsSystem) {
    type.Base<GameSystem>().Field("_siteBackgroundSounds", &EnviroSoundsSystem::_siteBackgroundSounds);
}

void EnviroSoundsSystem::AwakeSystem() {
    // The file is optional: without it the map stays empty and the shared list serves every club.
    // The map is assigned only once the whole text has been converted, so a parse error leaves it
    // empty, not half filled.
    if (Content::Exists(ClubSoundsPath)) {
        Guarded(std::string(ClubSoundsPath),
                [this] { _clubSounds = ParseJson(Content::Read(ClubSoundsPath)).get<decltype(_clubSounds)>(); });
    }
    _disposables += EventsManager::AddListener<AssemblySiteSelectedGameEvent>([this](const auto& selected) {
        // A site with the loop that plays goes on with it: the pool would not start the same loop again in that
        // frame, and the one that plays would fade out into silence.
        const std::vector<std::string>& sounds = SiteSounds();
        const int index = selected.SelectedSiteIndex;
        // The source is tested first because `_currentSound` outlives a fade-out and proves
        // nothing alone. The range test has to come before the indexing.
        if (_currentSource && _currentSource->IsPlaying() && index >= 0 && index < std::ssize(sounds) &&
            sounds[index] == _currentSound)
            return;
        // Fading comes first, since a start overwrites `_currentSource` and the old loop could
        // then no longer be reached.
        FadeOutCurrent();
        StartLoop(index);
    });
    // Without a site system, index 0 of the shared list plays.
    const auto sites = Systems::Find<AssemblySiteSystem>();
    StartLoop(sites ? sites->CurrentAssemblySiteIndex() : 0);
}

// The audio system outlives this one, which is made anew whenever the world is.
void EnviroSoundsSystem::RemoveSystem() {
    // The listener goes first, so that no selection can start a new loop after the fade.
    _disposables.Clear();
    FadeOutCurrent();
}

// The reference points into this system's own members. A club that is listed with too few sounds
// does not fall back to the shared list; its missing indices are logged by TryStartLoop.
const std::vector<std::string>& EnviroSoundsSystem::SiteSounds() const {
    const auto sites = Systems::Find<AssemblySiteSystem>();
    const Ref<AssemblyCompany> company = sites ? sites->CurrentAssemblyCompany() : nullptr;
    const auto own = company ? _clubSounds.find(company->Name()) : _clubSounds.end();
    return own == _clubSounds.end() ? _siteBackgroundSounds : own->second;
}

void EnviroSoundsSystem::FadeOutCurrent() {
    const Ref<AudioSource> source = std::exchange(_currentSource, nullptr);
    if (const auto audio = Systems::Find<BrintAudioSystem>()) audio->FadeOutSource(source, FadeSeconds);
}

// A failed start costs only the ambience: the exception is logged here and does not reach the
// selection event or the waking system.
void EnviroSoundsSystem::StartLoop(int siteIndex) {
    try {
        TryStartLoop(siteIndex);
    } catch (const std::exception& error) {
        LogError(error.what());
    }
}

void EnviroSoundsSystem::TryStartLoop(int siteIndex) {
    const std::vector<std::string>& sounds = SiteSounds();
    if (siteIndex < 0 || siteIndex >= std::ssize(sounds))
        return LogError("Wrong assembly site index when set environment audio");
    const auto audio = Systems::Get<BrintAudioSystem>();
    if (!audio) return LogError("Audio system missing when trying to set environment audio");
    const std::string& name = sounds[siteIndex];
    if (name.empty()) return LogError(fmt::format("Site background sound is null on index {}", siteIndex));
    const Ref<AudioSource> source = audio->Play(name, true);
    if (!source) return LogError("Current source is null when trying to set environment audio");

    // Set only after every check has passed, so that a failure leaves no half-recorded loop.
    _currentSource = source;
    _currentSound = name;
    // The source's own volume is read here as the end of the fade, so the silencing below must
    // come after it; the other way round the fade would run from 0 to 0. With a volume of 0.8,
    // half a second gives 0.4.
    Tweens::Value(*source, 0.0f, source->Volume(), FadeSeconds, [source](float volume) {
        source->SetVolume(volume);
    }).SetEase(Ease::Linear);
    source->SetVolume(0);
}
