#pragma once

#include <filesystem>

struct Picture;

// A screen has nothing behind it, so its alpha is dropped; a picture meant to be laid over others keeps it.
enum class PngAlpha { Drop, Keep };

// Throws std::runtime_error if it cannot.
void WritePng(const Picture& picture, const std::filesystem::path& file, PngAlpha alpha = PngAlpha::Drop);
// RGBA, the top row first. Throws std::runtime_error if it cannot.
Picture ReadPng(const std::filesystem::path& file);
