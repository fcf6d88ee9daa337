#include <iostream>

#include "Mixdown.h"

// Turns one file of recipes into one WAV file per sound. The build runs it; see
// docs/sounds.md.
int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: synth INSTRUMENTS.json RECIPES.json OUTPUT_FOLDER\n";
        return 2;
    }
    try {
        const std::filesystem::path folder = argv[3];
        std::filesystem::create_directories(folder);
        for (const Recipe& recipe : ReadRecipes(argv[2], ReadInstruments(argv[1])))
            WriteWav(folder / (recipe.name + ".wav"), MixDown(recipe), recipe.stereo);
        return 0;
    } catch (const std::exception& error) {
        std::cerr << "error: " << error.what() << '\n';
        return 1;
    }
}
