#pragma once

#include <filesystem>
#include <utility>

struct Picture;

// A screen has nothing behind it, so its alpha is dropped; a picture meant to be laid over others keeps it.
enum class PngAlpha { Drop, Keep };

// Throws std::runtime_error if it cannot.
void WritePng(const Picture& picture, const std::filesystem::path& file, PngAlpha alpha = PngAlpha::Drop);
// RGBA, the top row first. Throws std::runtime_error if it cannot. For the main thread: the picture library that it
// reads with keeps the text of its last error for each thread, which it frees only for threads of its own, so that a
// worker would keep it for its life.
Picture ReadPng(const std::filesystem::path& file);
// The same, shrunk in proportion until its longer side is at most `side`, as Rasters::WithinSide shrinks it. Rows are
// read and shrunk one at a time, so that it never holds the whole picture: decoding a large icon to show it small
// takes a few kilobytes rather than megabytes. Throws std::runtime_error if it cannot, and prints nothing.
Picture ReadPngWithin(const std::filesystem::path& file, int side);
// Its width and height, read from its header alone. Throws std::runtime_error for a file that is not a PNG.
std::pair<int, int> ReadPngSize(const std::filesystem::path& file);
