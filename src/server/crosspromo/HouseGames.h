#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The maker's other games that this game promotes, as content/crosspromo/games.json lists them, and the queues and
// lists of them that the game asks for. Creatives are the files in content/crosspromo/<id>/; a unit whose creative is
// missing leaves that game out of its queue.
namespace HouseGames {

struct Game {
    std::string id;
    std::string name;
    std::string bundleId;
    std::string tagline;
    // Stores that carry it ("googlePlay", ...).
    std::vector<std::string> stores;
};

struct Catalogue {
    std::string campaign;
    std::string utmSource;
    std::vector<Game> games;

    // Throws std::runtime_error for a catalogue that is not one.
    static Catalogue Read(const std::filesystem::path& content);
    const Game* Find(std::string_view id) const;
};

// The ad units that the game may ask for, and the one file of a game's folder that each shows.
inline constexpr std::string_view Units[] = {"banner", "embedded", "rewarded", "interstitial", "interactiveIcons"};
std::optional<std::string> CreativeFile(std::string_view unit);
bool IsCreativeFile(std::string_view file);

// Where the answers' addresses point: "https://HOST:PORT" as the game reached the service.
struct Addresses {
    std::string base;

    std::string Creative(const Game& game, std::string_view file) const;
    std::string Template(std::string_view page) const;
    std::string StorePage(const Game& game) const;
    std::string Tracking(std::string_view kind, const Game& game, std::string_view unit) const;
};

// Throws std::invalid_argument naming what is wrong with a query: one of the fifteen keys missing or of the wrong
// kind.
nlohmann::json CheckQuery(std::string_view body);

// The reply to a queue query: one queue per asked unit, without the asking game itself, nor games without a Google
// Play page or without that unit's creative.
nlohmann::json Queue(const Catalogue& catalogue, const std::filesystem::path& content, const Addresses& addresses,
                     const nlohmann::json& query);
nlohmann::json MoreGames(const Catalogue& catalogue, const std::filesystem::path& content, const Addresses& addresses,
                         const nlohmann::json& query);

}  // namespace HouseGames
