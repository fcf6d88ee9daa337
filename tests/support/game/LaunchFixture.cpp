/*
 * Starts the game on a temporary profile, ends it and starts it again, and brings it to the states
 * from which tests begin. The options outlive each game, so a relaunch finds the same profile at a
 * later time. LaunchToReady builds on Launch, and LaunchAtSeasonPassRank on LaunchToReady and
 * ReloadAtRank.
 */
#include "support/game/LaunchFixture.h"

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>

#include "economy/company/AssemblyCompany.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/core/codec/Hash.h"
#include "engine/input/KeyCode.h"
#include "events/season/SeasonPassSettings.h"
#include "events/season/SeasonPassSystem.h"
#include "platform/ads/Mediation.h"
#include "server/Service.h"
#include "tools/cheats/Cheats.h"

LaunchFixture::LaunchFixture() {
    std::string folder = std::filesystem::temp_directory_path() / "lurvan-XXXXXX";
    if (!mkdtemp(folder.data())) throw std::runtime_error("No folder for the profile");
    // 2027-01-04 12:00 UTC.
    options = {.profile = folder, .now = 1799064000, .tutorial = false};
}

LaunchFixture::~LaunchFixture() {
    // The game ends before its folder is removed, since it may still write there.
    game.reset();
    std::filesystem::remove_all(options.profile);
    if (!_logContent.empty()) std::filesystem::remove_all(_logContent);
}

void LaunchFixture::Launch(double secondsLater) {
    // The time is read from the running game's clock, so this must come before emplace replaces
    // that game. The first launch keeps options.now as it is.
    if (game) options.now = Time::UnixTime() + secondsLater;
    game.emplace(options);
    // Set again at each launch, so what LetVideos changed lasts until the next one.
    Engine::Get<Mediation>().Scripted() = adScript;
}

void LaunchFixture::LetVideos(bool succeed) {
    Engine::Get<Mediation>().Scripted().outcome = succeed ? Mediation::Outcome::Watch : Mediation::Outcome::DisplayFail;
}

void LaunchFixture::LaunchToReady(double secondsLater) {
    Launch(secondsLater);
    game->Run("until ready");
}

void LaunchFixture::ReloadAtRank(int rank) {
    // Ranks count from 1 and the index from 0: rank 8 is index 7.
    Cheats::Company().SetPrestigeLevelIndex(rank - 1);
    game->Run("cheat ReloadGameplay");
    game->Wait(1);
    game->Run("until ready");
}

void LaunchFixture::LaunchAtSeasonPassRank() {
    LaunchToReady();
    ReloadAtRank(SeasonPassSystem::Settings().RequiredRank());
    game->Wait(1.5);
    CloseOffers();
}

void LaunchFixture::CloseOffers() {
    const auto offerShows = [&] {
        const auto windows = State()["windows"];
        return std::ranges::any_of(
            windows, [](const auto& name) { return name == "SpecialOfferWindow" || name == "EventOfferWindow"; });
    };
    // The windows are read afresh before each press, and after five presses it gives up.
    for (int tries = 0; tries < 5 && offerShows(); ++tries) {
        game->Key(KeyCode::Escape);
        game->Wait(0.6);
    }
}

void LaunchFixture::LogEverything() {
    if (!_logContent.empty()) return;
    // Lies beside the profile and not in it, so the destructor removes it separately.
    _logContent = options.profile.string() + "-log";
    std::filesystem::create_directories(_logContent / "Core");
    std::ifstream shipped(Service::ShippedContent() / "Core/config.json");
    nlohmann::ordered_json config = nlohmann::ordered_json::parse(shipped);
    auto& node = config.at("Helvanta.FilteredLoggerConfigurator.LoggerConfiguratorConfigNode");
    node["releaseBuildFilterSettings"] = node.at("devBuildFilterSettings");
    // The same text is written and hashed, so the checksum fits the file's bytes.
    const std::string text = config.dump(4);
    std::ofstream(_logContent / "Core/config.json") << text;
    // With the checksum that the build would have written for it, so the SDK takes the file as shipped.
    std::ofstream(_logContent / "Core/config.md5") << Hash::Md5(text);
    options.extraContent.push_back(_logContent);
}
