#pragma once

#include <string>
#include <string_view>

class Playtest;

// Ways to open windows that a script can hardly reach by playing; `open NAME` runs one.
namespace Gallery {

bool Add(std::string_view name, void (*opener)(Playtest& game));
// Throws PlaytestFailure for an unknown name.
void Open(Playtest& game, std::string_view name);
// Lets the screen settle, writes NAME.png if LURVAN_GALLERY names a folder, and fails if `see` reports a fault or a
// window strays into a margin of the safe area.
void TakePicture(Playtest& game, std::string_view name);
// Loads the main game again at that rank, without the chests of the ranks before, and closes the welcome offer if it
// comes.
void ReloadAtRank(Playtest& game, int rank);
// A fixture's own text in the language that the game shows: the Spanish pictures show no English.
std::string Phrase(std::string_view english, std::string_view spanish);

}  // namespace Gallery

#define GALLERY_OPENER(Name)                                                                    \
    void OpenInGallery##Name(Playtest& game);                                                   \
    [[maybe_unused]] static const bool added##Name = Gallery::Add(#Name, &OpenInGallery##Name); \
    void OpenInGallery##Name([[maybe_unused]] Playtest& game)
