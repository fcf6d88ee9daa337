#pragma once

// Lets the mediation's stand-in show its ads in the placeholder ad window, with the maker's other games.
namespace PlaceholderAdScreen {

void Install();

}  // namespace PlaceholderAdScreen
