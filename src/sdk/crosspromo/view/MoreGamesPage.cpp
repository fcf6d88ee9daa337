#include "sdk/crosspromo/view/MoreGamesPage.h"

#include <pugixml.hpp>

namespace Helvanta::CrossPromo {

namespace {

std::string TextOf(const pugi::xml_node& node) {
    std::string text;
    for (const pugi::xpath_node& part : node.select_nodes(".//text()")) text += part.node().value();
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

}  // namespace

std::string ResolveUrl(const std::string& base, const std::string& reference) {
    if (reference.empty() || base.empty() || reference.find("://") != std::string::npos) return reference;
    const std::size_t scheme = base.find("://");
    if (scheme == std::string::npos) return reference;
    if (reference.front() == '/') {
        const std::size_t path = base.find('/', scheme + 3);
        return base.substr(0, path) + reference;
    }
    const std::size_t folder = base.rfind('/');
    return (folder > scheme + 2 ? base.substr(0, folder + 1) : base + "/") + reference;
}

MoreGamesPage MoreGamesPage::Read(const std::string& markup) {
    MoreGamesPage page;
    pugi::xml_document document;
    if (!document.load_string(markup.c_str(), pugi::parse_default | pugi::parse_ws_pcdata_single)) return page;
    std::string base;
    if (const pugi::xpath_node found = document.select_node("//base[@href]")) base = found.node().attribute("href").value();
    if (const pugi::xpath_node title = document.select_node("//title")) page.title = TextOf(title.node());
    for (const pugi::xpath_node& found : document.select_nodes("//*[@data-platform-id]")) {
        const pugi::xml_node node = found.node();
        Game game;
        game.platformId = node.attribute("data-platform-id").value();
        if (game.platformId.empty()) continue;
        game.name = node.attribute("data-name") ? node.attribute("data-name").value() : TextOf(node);
        game.tagline = node.attribute("data-tagline").value();
        if (const pugi::xpath_node image = node.select_node(".//img[@src]"))
            game.iconUrl = ResolveUrl(base, image.node().attribute("src").value());
        page.games.push_back(std::move(game));
    }
    return page;
}

}  // namespace Helvanta::CrossPromo
