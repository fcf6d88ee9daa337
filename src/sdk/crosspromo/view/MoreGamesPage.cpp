/*
 * Reads a page's title and games out of its markup in one forward scan, without building a tree.
 * ReadTag parses one tag at a time, and Read keeps the game whose element is open, so that later
 * tags can still give it a name or a picture. Relative picture addresses go through ResolveUrl
 * with the base read so far, so a base tag only affects the games after it. Broken tags are passed
 * over and the scan goes on.
 */
#include "sdk/crosspromo/view/MoreGamesPage.h"

#include <cctype>
#include <map>
#include <optional>

namespace Helvanta::CrossPromo {

namespace {

struct Tag {
    std::string name;
    std::map<std::string, std::string> attributes;
    bool closing = false;
    // Where the text after the tag starts.
    std::size_t end = 0;
};

std::string Lower(std::string text) {
    // The cast to unsigned char matters: tolower is undefined for negative values, which bytes
    // above 127 are where char is signed.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Decodes in a single pass and never looks at its own output again, so "&amp;lt;" becomes "&lt;"
// and not "<". Entities outside the table stay as written.
std::string DecodeEntities(const std::string& text) {
    static const std::pair<std::string_view, char> entities[] = {{"&amp;", '&'},   {"&quot;", '"'}, {"&#39;", '\''},
                                                                 {"&apos;", '\''}, {"&lt;", '<'},   {"&gt;", '>'}};
    std::string decoded;
    for (std::size_t at = 0; at < text.size();) {
        bool replaced = false;
        if (text[at] == '&')
            for (const auto& [entity, character] : entities)
                if (text.compare(at, entity.size(), entity) == 0) {
                    decoded += character;
                    at += entity.size();
                    replaced = true;
                    break;
                }
        if (!replaced) decoded += text[at++];
    }
    return decoded;
}

std::string Trim(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// The tag that starts at `at` (a '<'), or none for a comment, a declaration or broken markup.
std::optional<Tag> ReadTag(const std::string& markup, std::size_t at) {
    Tag tag;
    std::size_t i = at + 1;
    if (i < markup.size() && markup[i] == '/') {
        tag.closing = true;
        ++i;
    }
    while (i < markup.size() && (std::isalnum(static_cast<unsigned char>(markup[i])) || markup[i] == '-'))
        tag.name += markup[i++];
    // A comment or a declaration has '!' after the '<', so no name is read and it is no tag.
    if (tag.name.empty()) return std::nullopt;
    tag.name = Lower(tag.name);
    // Every round moves on by at least one character: it skips a space or slash, or reads a name,
    // or takes the '='. A '=' without a name has its value read and dropped.
    while (i < markup.size() && markup[i] != '>') {
        if (std::isspace(static_cast<unsigned char>(markup[i])) || markup[i] == '/') {
            ++i;
            continue;
        }
        std::string name;
        while (i < markup.size() && !std::isspace(static_cast<unsigned char>(markup[i])) && markup[i] != '=' &&
               markup[i] != '>' && markup[i] != '/')
            name += markup[i++];
        std::string value;
        if (i < markup.size() && markup[i] == '=') {
            ++i;
            if (i < markup.size() && (markup[i] == '"' || markup[i] == '\'')) {
                const char quote = markup[i++];
                const std::size_t close = markup.find(quote, i);
                // A quote that never closes makes the whole tag unreadable; Read then resumes at
                // the next '<'.
                if (close == std::string::npos) return std::nullopt;
                value = markup.substr(i, close - i);
                i = close + 1;
            } else {
                // A slash does not end an unquoted value, so an address without quotes is read
                // whole.
                while (i < markup.size() && !std::isspace(static_cast<unsigned char>(markup[i])) && markup[i] != '>')
                    value += markup[i++];
            }
        }
        if (!name.empty()) tag.attributes[Lower(name)] = DecodeEntities(value);
    }
    if (i >= markup.size()) return std::nullopt;
    tag.end = i + 1;
    return tag;
}

const std::string* Attribute(const Tag& tag, std::string_view name) {
    const auto found = tag.attributes.find(std::string(name));
    return found == tag.attributes.end() ? nullptr : &found->second;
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
    std::string base;
    // The game whose element is open, so that its text and picture can still come.
    std::optional<std::size_t> open;
    std::string openTag;
    for (std::size_t at = markup.find('<'); at != std::string::npos; at = markup.find('<', at + 1)) {
        if (markup.compare(at, 4, "<!--") == 0) {
            at = markup.find("-->", at);
            if (at == std::string::npos) break;
            continue;
        }
        const std::optional<Tag> tag = ReadTag(markup, at);
        if (!tag) continue;
        if (!tag->closing && (tag->name == "script" || tag->name == "style")) {
            // What a script would write is no part of the page as it is read here.
            at = Lower(markup).find("</" + tag->name, tag->end);
            if (at == std::string::npos) break;
            continue;
        }
        // The text up to the next tag. If there is none, the count is larger than what is left and
        // substr stops at the end.
        const std::string text = DecodeEntities(markup.substr(tag->end, markup.find('<', tag->end) - tag->end));
        if (tag->closing) {
            // The first closing tag of the same name ends the game, since nesting is not counted.
            if (open && tag->name == openTag) open.reset();
            continue;
        }
        if (tag->name == "base")
            if (const std::string* href = Attribute(*tag, "href")) base = *href;
        if (tag->name == "title") page.title = Trim(text);
        const std::string* id = Attribute(*tag, "data-bundle");
        // Only an absent data-bundle falls back to this one; an empty one counts as present and
        // lists no game.
        if (!id) id = Attribute(*tag, "data-platform-id");
        if (id) {
            // A new game element ends the one before it even without a closing tag, so later text
            // cannot go to the wrong game.
            open.reset();
            if (id->empty()) continue;
            Game game;
            game.platformId = *id;
            if (const std::string* name = Attribute(*tag, "data-name")) game.name = *name;
            if (const std::string* tagline = Attribute(*tag, "data-tagline")) game.tagline = *tagline;
            if (const std::string* icon = Attribute(*tag, "data-icon")) game.iconUrl = ResolveUrl(base, *icon);
            if (game.name.empty()) game.name = Trim(text);
            page.games.push_back(std::move(game));
            // An index stays good when the vector grows, which a pointer to the game would not.
            open = page.games.size() - 1;
            openTag = tag->name;
            continue;
        }
        if (!open) continue;
        Game& game = page.games[*open];
        if (tag->name == "img" && game.iconUrl.empty())
            if (const std::string* source = Attribute(*tag, "src")) game.iconUrl = ResolveUrl(base, *source);
        // Tries each nested tag's text until one is not blank.
        if (game.name.empty()) game.name = Trim(text);
    }
    return page;
}

}  // namespace Helvanta::CrossPromo
