#include "world/audio/EnviroSoundsSystem.h"

#include <algorithm>
#include <bit>

#include "economy/company/AssemblyCompany.h"
#include "economy/systems/AssemblySiteSystem.h"
#include "engine/core/reflection/Describe.h"
#include "engine/core/tween/Tween.h"
#include "framework/events/EventsManager.h"
#include "framework/log/BridgeLog.h"
#include "framework/systems/Systems.h"
#include "world/audio/BrintAudioSystem.h"
#include "world/elements/AssemblyElementMediator.h"

namespace {

constexpr float FadeSeconds = 1;

void LogError(std::string_view message) { BridgeLog::LogError(message, LogMessageType::AUDIO); }

// The loops are listed in the order of the biomes, which is the order of the main club's sites; an event's club
// has biomes of its own at the same indices, so its sites are heard by their biome.
int LoopIndex(int siteIndex) {
    const auto sites = Systems::Find<AssemblySiteSystem>();
    const Ref<AssemblyCompany> company = sites ? sites->CurrentAssemblyCompany() : nullptr;
    if (!company || siteIndex < 0 || siteIndex >= std::ssize(company->AssemblySites())) return siteIndex;
    const auto biome = static_cast<unsigned>(BiomeOf(*company->AssemblySites()[siteIndex]));
    return std::has_single_bit(biome) && biome > 1 ? std::countr_zero(biome) - 1 : siteIndex;
}

}  // namespace

DESCRIBE(EnviroSoundsSystem) {
    type.Base<GameSystem>()
        .Field("_siteBackgroundSounds", &EnviroSoundsSystem::_siteBackgroundSounds)
        .Field("_siteThemes", &EnviroSoundsSystem::_siteThemes);
}

void EnviroSoundsSystem::AwakeSystem() {
    _disposables += EventsManager::AddListener<AssemblySiteSelectedGameEvent>([this](const auto& selected) {
        if (_currentSource && LoopIndex(selected.SelectedSiteIndex) == _currentLoop) return;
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
    const int loop = LoopIndex(siteIndex);
    if (!_siteThemes.empty()) audio->SetTheme(_siteThemes[std::min<std::size_t>(loop, _siteThemes.size() - 1)]);
    if (loop >= std::ssize(_siteBackgroundSounds))
        return LogError(fmt::format("No environment audio for the biome of site {}", siteIndex));
    const std::string& name = _siteBackgroundSounds[loop];
    if (name.empty()) return LogError(fmt::format("Site background sound is null on index {}", siteIndex));
    const Ref<AudioSource> source = audio->Play(name, true);
    if (!source) return LogError("Current source is null when trying to set environment audio");

    _currentSource = source;
    _currentLoop = loop;
    Tweens::Value(*source, 0.0f, source->Volume(), FadeSeconds, [source](float volume) {
        source->SetVolume(volume);
    }).SetEase(Ease::Linear);
    source->SetVolume(0);
}
