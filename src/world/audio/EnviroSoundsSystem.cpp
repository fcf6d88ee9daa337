#include "world/audio/EnviroSoundsSystem.h"

#include "economy/systems/AssemblySiteSystem.h"
#include "engine/core/reflection/Describe.h"
#include "engine/core/tween/Tween.h"
#include "framework/events/EventsManager.h"
#include "framework/log/BridgeLog.h"
#include "framework/systems/Systems.h"
#include "world/audio/BrintAudioSystem.h"

namespace {

constexpr float FadeSeconds = 1;

void LogError(std::string_view message) { BridgeLog::LogError(message, LogMessageType::AUDIO); }

}  // namespace

DESCRIBE(EnviroSoundsSystem) {
    type.Base<GameSystem>().Field("_siteBackgroundSounds", &EnviroSoundsSystem::_siteBackgroundSounds);
}

void EnviroSoundsSystem::AwakeSystem() {
    _disposables += EventsManager::AddListener<AssemblySiteSelectedGameEvent>([this](const auto& selected) {
        if (_currentSource && selected.SelectedSiteIndex == _currentSiteIndex) return;
        FadeOutCurrent();
        StartLoop(selected.SelectedSiteIndex);
    });
    const auto sites = Systems::Find<AssemblySiteSystem>();
    StartLoop(sites ? sites->CurrentAssemblySiteIndex() : 0);
}

// The audio system outlives this one, which is made anew whenever the world is.
void EnviroSoundsSystem::RemoveSystem() {
    _disposables.Clear();
    FadeOutCurrent();
}

void EnviroSoundsSystem::FadeOutCurrent() {
    const Ref<AudioSource> source = std::exchange(_currentSource, nullptr);
    if (const auto audio = Systems::Find<BrintAudioSystem>()) audio->FadeOutSource(source, FadeSeconds);
}

void EnviroSoundsSystem::StartLoop(int siteIndex) {
    if (siteIndex < 0 || siteIndex >= std::ssize(_siteBackgroundSounds))
        return LogError("Wrong assembly site index when set environment audio");
    const auto audio = Systems::Get<BrintAudioSystem>();
    if (!audio) return LogError("Audio system missing when trying to set environment audio");
    const std::string& name = _siteBackgroundSounds[siteIndex];
    if (name.empty()) return LogError(fmt::format("Site background sound is null on index {}", siteIndex));
    const Ref<AudioSource> source = audio->Play(name, true);
    if (!source) return LogError("Current source is null when trying to set environment audio");

    _currentSource = source;
    _currentSiteIndex = siteIndex;
    Tweens::Value(*source, 0.0f, source->Volume(), FadeSeconds, [source](float volume) {
        source->SetVolume(volume);
    }).SetEase(Ease::Linear);
    source->SetVolume(0);
}
