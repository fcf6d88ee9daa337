#pragma once

#include <string>
#include <vector>

namespace Helvanta::CrossPromo {

// What the more-games page lists, as the web view's stand-in reads it from the page's markup: each element with a
// "data-bundle" (or "data-platform-id") is one game, named by its "data-name" (or its text), described by
// "data-tagline", and pictured by its "data-icon" (or its first <img>). Relative addresses are resolved against the
// page's <base href>. The markup is only scanned for its tags: scripts and comments are skipped, never run.
struct MoreGamesPage {
    struct Game {
        std::string platformId;
        std::string name;
        std::string tagline;
        std::string iconUrl;
    };

    // A page that does not read lists nothing.
    static MoreGamesPage Read(const std::string& markup);

    std::string title;
    std::vector<Game> games;
};

// `reference` against `base`: absolute addresses stay, "/x" takes the base's origin, "x" its folder.
std::string ResolveUrl(const std::string& base, const std::string& reference);

}  // namespace Helvanta::CrossPromo
