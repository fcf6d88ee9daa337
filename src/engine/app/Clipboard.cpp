/*
 * Keeps a copy of each text set and also hands it to the system when SDL's video runs. Reading
 * prefers the system's text and falls back to the copy.
 */
#include "engine/app/Clipboard.h"

#include <SDL.h>

#include "engine/core/Engine.h"

namespace {

struct KeptText {
    std::string text;
};

bool HasVideo() { return SDL_WasInit(SDL_INIT_VIDEO) != 0; }

}  // namespace

void Clipboard::SetText(const std::string& text) {
    Engine::Get<KeptText>().text = text;
    if (HasVideo()) SDL_SetClipboardText(text.c_str());
}

std::string Clipboard::Text() {
    if (HasVideo() && SDL_HasClipboardText()) {
        char* text = SDL_GetClipboardText();
        // SDL's string is copied before it is freed.
        std::string copy = text ? text : "";
        SDL_free(text);
        return copy;
    }
    return Engine::Get<KeptText>().text;
}
