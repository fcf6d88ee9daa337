#pragma once

#include <filesystem>

struct Picture;

// Writes the picture without its alpha. Throws std::runtime_error if it cannot.
void WritePng(const Picture& picture, const std::filesystem::path& file);
