/*
 * Builds the JSON answers that offer the catalogue's other games, either as one queue per ad unit
 * or as a single list of more games. Catalogue::Read loads and checks games.json, and CheckQuery
 * has to accept a query before Queue or MoreGames gets it, since both index its keys without
 * looking again. Creatives are measured on disk for each answer, so a file that is added or
 * removed shows in the next one. Nothing is kept between calls: catalogue, content folder and
 * addresses come in as arguments.
 */
#include "server/crosspromo/HouseGames.h"

#include <fmt/format.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "server/http/RequestJson.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// The views point at string literals, so a row and whatever is taken from it stay valid for the
// whole run.
struct UnitCreatives {
    std::string_view unit;
    // The page that shows the creative, if the unit has one, and its format.
    std::string_view page;
    std::string_view pageFormat;
    std::string_view file;
    std::string_view fileFormat;
};

// A unit needs a row here to get a queue. Two units may share a file, as embedded and interstitial
// do, so a file name does not tell its unit.
constexpr UnitCreatives Creatives[] = {
    {"banner", "", "", "banner.gif", "hdBannerFormat"},
    {"embedded", "", "", "interstitial.gif", "hdEmbeddedFormat"},
    {"rewarded", "rewarded.html", "htmlRewardedFormat", "rewarded.gif", "videoRewardedFormat"},
    {"interstitial", "interstitial.html", "htmlInterstitialFormat", "interstitial.gif", "videoInterstitialFormat"},
    {"interactiveIcons", "", "", "icon.png", "bigInteractiveIconsFormat"},
};

// Null for a unit without a row; otherwise a pointer into the constant table, which no caller has
// to free or copy.
const UnitCreatives* CreativesOf(std::string_view unit) {
    const auto found = std::ranges::find(Creatives, unit, &UnitCreatives::unit);
    return found == std::end(Creatives) ? nullptr : &*found;
}

// For the keys a game cannot do without: absent, not a string and "" all throw alike. The type is
// tested before get_ref, which throws an error of its own on any other type.
std::string Text(const json& object, const char* key) {
    const auto value = object.find(key);
    if (value == object.end() || !value->is_string() || value->get_ref<const std::string&>().empty())
        throw std::runtime_error(fmt::format("a game's \"{}\" is missing or empty", key));
    return value->get<std::string>();
}

// An id becomes a folder name and, unescaped, a part of addresses. With only lower-case letters,
// digits and underscores it can hold no slash, dot or space: "word_2" passes, "../word" does not.
bool IsIdentifier(std::string_view id) {
    return !id.empty() && id.size() <= 64 &&
           std::ranges::all_of(id, [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_'; });
}

// Percent-encodes each byte outside the plain set, so "a b" becomes "a%20b". The cast makes a byte
// count from 0 to 255, so that each one takes exactly two hexadecimal digits.
std::string Escape(std::string_view text) {
    std::string escaped;
    for (const char c : text) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                           c == '_' || c == '.';
        escaped += plain ? std::string(1, c) : fmt::format("%{:02X}", static_cast<unsigned char>(c));
    }
    return escaped;
}

json Tracked(const std::string& uri) { return json::array({{{"uri", uri}, {"method", "GET"}}}); }

// Both targets lead to the service's own store page for the game; the "web" one is there whatever
// stores the game has.
json ClickTargets(const HouseGames::Game& game, const HouseGames::Catalogue& catalogue,
                  const HouseGames::Addresses& addresses) {
    json targets = json::object();
    const std::string page = addresses.StorePage(game);
    if (std::ranges::count(game.stores, "googlePlay"))
        targets["googlePlay"] = {{"url", page},
                                 {"useDefaultPage", false},
                                 {"bundleId", game.bundleId},
                                 {"utmSource", catalogue.utmSource},
                                 {"ignoreWhitelist", false}};
    targets["web"] = {{"url", page}, {"ignoreWhitelist", false}};
    return targets;
}

// -1 when the size cannot be read, as for a missing file, instead of an exception. Callers test
// for <= 0, which treats an empty file like a missing one.
std::int64_t FileSize(const fs::path& file) {
    std::error_code error;
    const auto size = fs::file_size(file, error);
    return error ? -1 : static_cast<std::int64_t>(size);
}

// The size goes out as decimal text, not as a number: 2048 bytes become "2048".
json Asset(const HouseGames::Addresses& addresses, const std::string& url, std::string_view format,
           const std::string& assetId, std::string_view name, std::int64_t size) {
    return {{"url", url},           {"adUnitFormat", format},       {"assetId", assetId},
            {"originalName", name}, {"size", std::to_string(size)}, {"isSplitScreen", false}};
}

// The game's item of one unit's queue; none when its creative is not there.
std::optional<json> Item(const HouseGames::Catalogue& catalogue, const fs::path& content,
                         const HouseGames::Addresses& addresses, const HouseGames::Game& game,
                         const UnitCreatives& creatives) {
    const fs::path file = content / "crosspromo" / game.id / std::string(creatives.file);
    const std::int64_t size = FileSize(file);
    if (size <= 0) return std::nullopt;
    const std::string unit(creatives.unit);
    json assets = json::array();
    // The page goes in ahead of the creative. For the id "chess" and the unit "rewarded" the
    // assets are "chess-rewarded-page" and then "chess-rewarded"; a banner has just
    // "chess-banner".
    if (!creatives.page.empty()) {
        const std::int64_t pageSize = FileSize(content / "crosspromo/templates" / std::string(creatives.page));
        // Without its page the creative is not offered alone: the whole item is dropped, for every
        // game in that unit.
        if (pageSize <= 0) return std::nullopt;
        assets.push_back(Asset(addresses, addresses.Template(creatives.page), creatives.pageFormat,
                               game.id + "-" + unit + "-page", creatives.page, pageSize));
    }
    assets.push_back(Asset(addresses, addresses.Creative(game, creatives.file), creatives.fileFormat,
                           game.id + "-" + unit, creatives.file, size));
    return json{{"productName", game.name},
                {"productId", game.bundleId},
                {"assets", std::move(assets)},
                {"clickTargets", ClickTargets(game, catalogue, addresses)},
                {"analytics",
                 {{"onClick", Tracked(addresses.Tracking("click", game, unit))},
                  {"onImpression", Tracked(addresses.Tracking("impression", game, unit))}}},
                {"creativeId", game.id + "-" + unit},
                {"creativeName", game.name + " " + unit},
                {"clickTarget", nullptr}};
}

// Keeps the asking game out by comparing bundle ids. The productId must be present and a string,
// which CheckQuery ensures.
bool Promotable(const HouseGames::Game& game, const json& query) {
    return game.bundleId != query["productId"].get<std::string>() && std::ranges::count(game.stores, "googlePlay");
}

}  // namespace

HouseGames::Catalogue HouseGames::Catalogue::Read(const fs::path& content) {
    std::ifstream stream(content / "crosspromo/games.json");
    if (!stream) throw std::runtime_error("there is no crosspromo/games.json");
    std::ostringstream text;
    text << stream.rdbuf();
    // Parsing without exceptions but with comments allowed: malformed text yields a discarded
    // value, which is no object and so fails the next test.
    const json document = json::parse(text.str(), nullptr, false, true);
    if (!document.is_object() || !document.contains("games") || !document["games"].is_array())
        throw std::runtime_error("crosspromo/games.json holds no list of games");
    Catalogue catalogue{
        .campaign = document.value("campaign", "house"), .utmSource = document.value("utmSource", ""), .games = {}};
    for (const json& entry : document["games"]) {
        if (!entry.is_object()) throw std::runtime_error("a game is no object");
        // The braces evaluate from left to right, so a game lacking several texts is reported by
        // the first of id, name and bundleId. One bad game rejects the whole catalogue.
        Game game{Text(entry, "id"), Text(entry, "name"), Text(entry, "bundleId"), entry.value("tagline", ""), {}};
        if (!IsIdentifier(game.id)) throw std::runtime_error(fmt::format("\"{}\" is no game id", game.id));
        // Stores are read leniently: without a list the game has none, and entries that are no
        // strings are skipped. Such a game can still be found by id, but Promotable turns it down.
        if (entry.contains("stores") && entry["stores"].is_array())
            for (const json& store : entry["stores"])
                if (store.is_string()) game.stores.push_back(store.get<std::string>());
        catalogue.games.push_back(std::move(game));
    }
    return catalogue;
}

// The first match wins if an id occurs twice, as Read does not reject duplicates. The pointer
// leads into games and holds only while that vector lives unchanged.
const HouseGames::Game* HouseGames::Catalogue::Find(std::string_view id) const {
    const auto found = std::ranges::find(games, id, &Game::id);
    return found == games.end() ? nullptr : &*found;
}

std::optional<std::string> HouseGames::CreativeFile(std::string_view unit) {
    const UnitCreatives* creatives = CreativesOf(unit);
    return creatives ? std::optional(std::string(creatives->file)) : std::nullopt;
}

// Compares whole names with the creatives alone, so "rewarded.html" is none. A shared file is
// counted more than once, hence the test for > 0.
bool HouseGames::IsCreativeFile(std::string_view file) {
    return std::ranges::count(Creatives, file, &UnitCreatives::file) > 0;
}

std::string HouseGames::Addresses::Creative(const Game& game, std::string_view file) const {
    return fmt::format("{}/creatives/{}/{}", base, game.id, file);
}

std::string HouseGames::Addresses::Template(std::string_view page) const {
    return fmt::format("{}/templates/{}", base, page);
}

std::string HouseGames::Addresses::StorePage(const Game& game) const {
    return fmt::format("{}/store/{}", base, game.id);
}

// Doubled braces are fmt's escape for single ones, so the address ends in
// campaign={CAMPAIGN_ID}&creative={CREATIVE_ID}&region={REGION}, with the placeholders left
// unfilled. The kind is inserted as it is; callers here pass "click" or "impression".
std::string HouseGames::Addresses::Tracking(std::string_view kind, const Game& game, std::string_view unit) const {
    return fmt::format(
        "{}/track/{}?game={}&unit={}&campaign={{CAMPAIGN_ID}}&creative={{CREATIVE_ID}}&region={{REGION}}", base, kind,
        Escape(game.id), Escape(unit));
}

json HouseGames::CheckQuery(std::string_view body) {
    json query = RequestJson::Parse(body);
    if (!query.is_object()) throw std::invalid_argument("the query is no JSON object");
    // Optional refers to the value, not the key: "idfa": null passes, while a query without "idfa"
    // is refused.
    enum Kind { Text, OptionalText, Number, Resolution, Names, OptionalNames };
    static constexpr std::pair<const char*, Kind> Keys[] = {
        {"productId", Text},
        {"queueName", OptionalText},
        {"idfa", OptionalText},
        {"idfv", OptionalText},
        {"gaid", OptionalText},
        {"userCountry", OptionalText},
        {"userRegion", OptionalText},
        {"resolution", Resolution},
        {"osType", Text},
        {"osVersion", OptionalText},
        {"deviceMemory", Number},
        {"userAgent", OptionalText},
        {"supportedClickTargets", OptionalNames},
        {"adUnits", Names},
        {"deviceModel", OptionalText},
    };
    for (const auto& [key, kind] : Keys) {
        const auto value = query.find(key);
        if (value == query.end()) throw std::invalid_argument(fmt::format("the query has no \"{}\"", key));
        // Called only for the two kinds of lists. An empty list passes, so an empty "adUnits"
        // leads to an answer with no queues.
        const auto names = [&] {
            return value->is_array() && std::ranges::all_of(*value, [](const json& name) { return name.is_string(); });
        };
        bool fits = false;
        switch (kind) {
            case Text: fits = value->is_string() && !value->get_ref<const std::string&>().empty(); break;
            case OptionalText: fits = value->is_null() || value->is_string(); break;
            case Number: fits = value->is_number(); break;
            case Resolution:
                // A missing width or height reads as null, which is no integer, and so fails like
                // one of the wrong type. The object test comes first because value() throws on
                // anything else.
                fits = value->is_null() || (value->is_object() && value->value("width", json()).is_number_integer() &&
                                            value->value("height", json()).is_number_integer());
                break;
            case Names: fits = names(); break;
            case OptionalNames: fits = value->is_null() || names(); break;
        }
        if (!fits) throw std::invalid_argument(fmt::format("the query's \"{}\" is of the wrong kind", key));
    }
    return query;
}

json HouseGames::Queue(const Catalogue& catalogue, const fs::path& content, const Addresses& addresses,
                       const json& query) {
    json queues = json::array();
    for (const json& name : query["adUnits"]) {
        const UnitCreatives* creatives = CreativesOf(name.get_ref<const std::string&>());
        // An unknown unit gets no queue at all, whereas a known one without any fitting game gets
        // an empty queue.
        if (!creatives) continue;
        json items = json::array();
        for (const Game& game : catalogue.games)
            if (Promotable(game, query))
                if (std::optional<json> item = Item(catalogue, content, addresses, game, *creatives))
                    items.push_back(std::move(*item));
        queues.push_back({{"adUnit", creatives->unit}, {"queue", std::move(items)}});
    }
    return {{"productId", query["productId"]},
            {"productName", nullptr},
            {"waterfallId", catalogue.campaign},
            {"queueName", query["queueName"]},
            {"queues", std::move(queues)}};
}

json HouseGames::MoreGames(const Catalogue& catalogue, const fs::path& content, const Addresses& addresses,
                           const json& query) {
    // Both start as objects, so that with no game to show they go out as {} and not as null.
    json targets = json::object();
    json analytics = json::object();
    for (const Game& game : catalogue.games) {
        // The list needs only the icon, the same file that the interactiveIcons unit shows.
        if (!Promotable(game, query) || FileSize(content / "crosspromo" / game.id / "icon.png") <= 0) continue;
        targets[game.bundleId] = ClickTargets(game, catalogue, addresses);
        // "moreGames" is no ad unit of the table; it keeps this list's clicks and impressions
        // apart from those of the units.
        analytics[game.bundleId] = {{"onClick", Tracked(addresses.Tracking("click", game, "moreGames"))},
                                    {"onImpression", Tracked(addresses.Tracking("impression", game, "moreGames"))}};
    }
    return {{"htmlUrl", addresses.Template("more-games.html")}, {"clickTargets", targets}, {"analytics", analytics}};
}
