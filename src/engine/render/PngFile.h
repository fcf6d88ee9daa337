#pragma once

#include <filesystem>
#include <utility>

struct Picture;

// A screen has nothing behind it, so its alpha is dropped; a picture meant to be laid over others keeps it.
enum class PngAlpha { Drop, Keep };

// Throws std::runtime_error if it cannot.
void WritePng(const Picture& picture, const std::filesystem::path& file, PngAlpha alpha = PngAlpha::Drop);
// RGBA, the top row first. Throws std::runtime_error if it cannot.
Picture ReadPng(const std::filesystem::path& file);
// Its width and height, read from its header alone. Throws std::runtime_error for a file that is not a PNG.
std::pair<int, int> ReadPngSize(const std::filesystem::path& file);
// Frees what the picture library keeps for the calling thread, such as the text of its last error. A worker that read
// pictures calls it once done with them: its thread outlives the job, and the library frees it only for threads of
// its own.
void FreePngThreadState();
