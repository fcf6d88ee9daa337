#pragma once

#include <string>

// Opens a page of the store or of the web for the player. Where nothing on the device opens it (no store app, no
// browser), the player is told so instead of nothing happening, as Support tells where to write: a web page's address
// is copied, a store page's game is named: this one unless another is given.
void OpenPageForThePlayer(const std::string& url, const std::string& game = {});
