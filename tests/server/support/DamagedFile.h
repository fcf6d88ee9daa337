#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// Damage done to a database that the service wrote, as a failing disk does it: whole pages of the file overwritten.
namespace DamagedFile {

struct Page {
    std::int64_t number = 0;
    // The rows or keys on it.
    std::int64_t cells = 0;
};

// The leaves of a table's tree in the order of its rows, read from the service's database while it is stopped.
std::vector<Page> Leaves(const std::filesystem::path& database, const std::string& table);
// Every page of a table's tree, inner pages and leaves.
std::vector<Page> TreePages(const std::filesystem::path& database, const std::string& table);
// Fills the page with bytes that are no page.
void Overwrite(const std::filesystem::path& database, std::int64_t page);
// Overwrites the page's list of cells, and an inner page's link to its last child, leaving the cells themselves.
void OverwriteCellList(const std::filesystem::path& database, std::int64_t page);

}  // namespace DamagedFile
